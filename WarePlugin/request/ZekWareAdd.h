#pragma once

#include "WarePlugin/request/IZekWareUpload.h"

namespace Zentrova {
namespace ware {
namespace request {

// A new ware from a local record, with its main picture when the record has
// one in the user's pictures folder. The answer holds ware_id, created and skus.
class ZekWareAdd : public IZekWareUpload
{
    Q_OBJECT

public:
    // A picture an import checked beside its file, sent in place of the
    // record's logo; empty: the logo from the user's pictures folder.
    QString mainPicture;

    explicit ZekWareAdd(QObject *parent = nullptr);

    QByteArray GetMethod() const override;
    void BuildExtraJson(network::request::JsonObjectText &json) const override;
    bool RequstResult(network::http::HTTP_RETURN_STATE state, const network::http::HTTP_RETURN_RESULT &result) override;
};

} // namespace request
} // namespace ware
} // namespace Zentrova
