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

    // Reads the picture at filePath and sends it. A path outside the user's
    // pictures folder, or a file that does not open or is empty, sends
    // nothing: false, with an error text naming the file.
    bool Upload(int timeOutMs);

    // Input: a file of the current user's pictures folder.
    QString filePath;
    // The Base64 text of the file sent last.
    QByteArray imageData;
    // Result.
    QString pictureUrl;

private:
    // Every run goes through Upload, so no request leaves without a picture.
    using ZekRequestBase::StartSyncRequest;
};

} // namespace request
} // namespace ware
} // namespace Zentrova
