/*
 * Sends the price texts of one SKU and turns the answer into success or a logged failure naming
 * that SKU.
 */
#include "WarePlugin/request/ZekWareSkuPriceUpdate.h"

#include "common/network/request/JsonObjectText.h"
#include "common/utils/ZLog.h"

namespace Zentrova {
namespace ware {
namespace request {

ZekWareSkuPriceUpdate::ZekWareSkuPriceUpdate(QObject *parent)
    : ZekRequestBase(parent)
{
}

QByteArray ZekWareSkuPriceUpdate::GetMethod() const
{
    return QByteArrayLiteral("zeltro.sku.price.update");
}

QByteArray ZekWareSkuPriceUpdate::GetParamJson() const
{
    network::request::JsonObjectText json;
    AddNumber(json, QStringLiteral("sku_id"), skuId);
    AddText(json, QStringLiteral("price"), price);
    // Trimming serves the test alone: a text of two spaces leaves the key out, while " 5.00" is
    // handed on with its space. The price above has no such test.
    if (!marketPrice.trimmed().isEmpty())
        AddText(json, QStringLiteral("market_price"), marketPrice);
    return json.Utf8();
}

bool ZekWareSkuPriceUpdate::RequstResult(network::http::HTTP_RETURN_STATE, const network::http::HTTP_RETURN_RESULT &result)
{
    QVariant json;
    if (CheckResultError(result, json))
        return true;
    ZLOG_ERROR("ware", tr("skuid: %1 价格更新失败").arg(skuId));
    return false;
}

} // namespace request
} // namespace ware
} // namespace Zentrova
