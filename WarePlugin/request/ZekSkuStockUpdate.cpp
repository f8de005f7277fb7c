/*
 * Sends a new stock quantity for one SKU and reports whether the marketplace took it. The caller
 * fills skuId and quantity first, since GetParamJson passes both on unchecked, even the starting
 * quantity of -1.
 */
#include "WarePlugin/request/ZekSkuStockUpdate.h"

#include "common/network/request/JsonObjectText.h"
#include "common/utils/ZLog.h"

namespace Zentrova {
namespace ware {
namespace request {

ZekSkuStockUpdate::ZekSkuStockUpdate(QObject *parent)
    : ZekRequestBase(parent)
{
}

QByteArray ZekSkuStockUpdate::GetMethod() const
{
    return QByteArrayLiteral("zeltro.sku.stock.update");
}

QByteArray ZekSkuStockUpdate::GetParamJson() const
{
    network::request::JsonObjectText json;
    AddNumber(json, QStringLiteral("sku_id"), skuId);
    AddNumber(json, QStringLiteral("quantity"), quantity);
    return json.Utf8();
}

bool ZekSkuStockUpdate::RequstResult(network::http::HTTP_RETURN_STATE, const network::http::HTTP_RETURN_RESULT &result)
{
    QVariant json;
    // Despite its name, CheckResultError returns true for a reply that passed.
    if (CheckResultError(result, json))
        return true;
    ZLOG_ERROR("ware", tr("skuid: %1 库存更新失败").arg(skuId));
    return false;
}

} // namespace request
} // namespace ware
} // namespace Zentrova
