/*
 * Builds the delete request for the SKU in skuId and reads its answer, where one error code counts
 * as success.
 */
#include "WarePlugin/request/ZekWareSkuDelete.h"

#include "common/network/request/JsonObjectText.h"

namespace Zentrova {
namespace ware {
namespace request {

namespace {

const qint64 kSkuGoneCode = 11200025;

} // namespace

ZekWareSkuDelete::ZekWareSkuDelete(QObject *parent)
    : ZekRequestBase(parent)
{
}

QByteArray ZekWareSkuDelete::GetMethod() const
{
    return QByteArrayLiteral("zeltro.ware.sku.delete");
}

QByteArray ZekWareSkuDelete::GetParamJson() const
{
    network::request::JsonObjectText json;
    AddNumber(json, QStringLiteral("sku_id"), skuId);
    return json.Utf8();
}

bool ZekWareSkuDelete::RequstResult(network::http::HTTP_RETURN_STATE, const network::http::HTTP_RETURN_RESULT &result)
{
    QVariant json;
    // ErrorCodeOf works on the json that CheckResultError was handed first, so the two operands
    // must keep this order.
    return CheckResultError(result, json) || ErrorCodeOf(json) == kSkuGoneCode;
}

} // namespace request
} // namespace ware
} // namespace Zentrova
