#pragma once

#include "WarePlugin/request/ZekRequestBase.h"

namespace Zentrova {
namespace ware {
namespace request {

// Deletes one SKU. An SKU that is gone already counts as deleted.
class ZekWareSkuDelete : public ZekRequestBase
{
    Q_OBJECT

public:
    explicit ZekWareSkuDelete(QObject *parent = nullptr);

    QByteArray GetMethod() const override;
    QByteArray GetParamJson() const override;
    bool RequstResult(network::http::HTTP_RETURN_STATE state, const network::http::HTTP_RETURN_RESULT &result) override;

    // Input.
    qint64 skuId = -1;
};

} // namespace request
} // namespace ware
} // namespace Zentrova
