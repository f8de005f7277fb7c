#pragma once

#include "WarePlugin/request/ZekRequestBase.h"

namespace Zentrova {
namespace ware {
namespace request {

// Sets the price, and the market price when one is given, of one SKU.
class ZekWareSkuPriceUpdate : public ZekRequestBase
{
    Q_OBJECT

public:
    explicit ZekWareSkuPriceUpdate(QObject *parent = nullptr);

    QByteArray GetMethod() const override;
    QByteArray GetParamJson() const override;
    bool RequstResult(network::http::HTTP_RETURN_STATE state, const network::http::HTTP_RETURN_RESULT &result) override;

    // Inputs: decimal texts as the merchant typed them.
    qint64 skuId = 0;
    QString price;
    QString marketPrice;
};

} // namespace request
} // namespace ware
} // namespace Zentrova
