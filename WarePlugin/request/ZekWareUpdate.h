#pragma once

#include "WarePlugin/request/IZekWareUpload.h"

namespace Zentrova {
namespace ware {
namespace request {

// A ware already on the marketplace, from its local record. The answer holds
// ware_id, modified and skus.
class ZekWareUpdate : public IZekWareUpload
{
    Q_OBJECT

public:
    explicit ZekWareUpdate(QObject *parent = nullptr);

    QByteArray GetMethod() const override;
    void BuildExtraJson(network::request::JsonObjectText &json) const override;
    bool RequstResult(network::http::HTTP_RETURN_STATE state, const network::http::HTTP_RETURN_RESULT &result) override;
};

} // namespace request
} // namespace ware
} // namespace Zentrova
