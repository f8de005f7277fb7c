#pragma once

#include "WarePlugin/request/ZekRequestBase.h"

namespace Zentrova {
namespace ware {
namespace request {

// Sets the stock of one SKU.
class ZekSkuStockUpdate : public ZekRequestBase
{
    Q_OBJECT

public:
    explicit ZekSkuStockUpdate(QObject *parent = nullptr);

    QByteArray GetMethod() const override;
    QByteArray GetParamJson() const override;
    bool RequstResult(network::http::HTTP_RETURN_STATE state, const network::http::HTTP_RETURN_RESULT &result) override;

    // Inputs.
    qint64 skuId = 0;
    int quantity = -1;
};

} // namespace request
} // namespace ware
} // namespace Zentrova
