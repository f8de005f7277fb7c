#pragma once

#include "WarePlugin/request/ZekRequestBase.h"

namespace Zentrova {
namespace ware {
namespace request {

// Uploads one picture of the user's pictures folder to the merchant's picture
// space and gives its public address (the picture host's base, network.ini
// zeltrourl/imgzoneurl, followed by the path the answer names).
class ZekWareImgUpload : public ZekRequestBase
{
    Q_OBJECT

public:
    explicit ZekWareImgUpload(QObject *parent = nullptr);

    QByteArray GetMethod() const override;
    QByteArray GetParamJson() const override;
    bool RequstResult(network::http::HTTP_RETURN_STATE state, const network::http::HTTP_RETURN_RESULT &result) override;

    // Input: a file of the current user's pictures folder; any other path
    // sends no picture data.
    QString filePath;
    // The Base64 text of the file, read each time the parameters are built.
    mutable QByteArray imageData;
    // Result.
    QString pictureUrl;
};

} // namespace request
} // namespace ware
} // namespace Zentrova
