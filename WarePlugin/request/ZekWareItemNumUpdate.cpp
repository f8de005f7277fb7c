/*
 * Changes the item number of one ware through the general ware update method. GetParamJson sends
 * only the ware id and the new number, both set by the caller beforehand, and RequstResult reports
 * the outcome.
 */
#include "WarePlugin/request/ZekWareItemNumUpdate.h"

#include "common/network/request/JsonObjectText.h"
#include "common/utils/ZLog.h"

namespace Zentrova {
namespace ware {
namespace request {

ZekWareItemNumUpdate::ZekWareItemNumUpdate(QObject *parent)
    : ZekRequestBase(parent)
{
}

QByteArray ZekWareItemNumUpdate::GetMethod() const
{
    return QByteArrayLiteral("zeltro.ware.update");
}

QByteArray ZekWareItemNumUpdate::GetParamJson() const
{
    network::request::JsonObjectText json;
    AddNumber(json, QStringLiteral("ware_id"), wareId);
    AddText(json, QStringLiteral("item_num"), itemNum);
    return json.Utf8();
}

bool ZekWareItemNumUpdate::RequstResult(network::http::HTTP_RETURN_STATE, const network::http::HTTP_RETURN_RESULT &result)
{
    QVariant json;
    // True means the reply passed; no answer object is read, as the caller needs only success or
    // failure.
    if (CheckResultError(result, json))
        return true;
    ZLOG_ERROR("ware", tr("商品id: %1 货号更新失败").arg(wareId));
    return false;
}

} // namespace request
} // namespace ware
} // namespace Zentrova
