/*
 * Asks for the merchant's categories and keeps the list from the answer in itemCats, which the
 * caller reads after RequstResult returned true.
 */
#include "WarePlugin/request/ZekWarecatsGet.h"

#include "common/network/request/JsonObjectText.h"
#include "common/utils/ZLog.h"

namespace Zentrova {
namespace ware {
namespace request {

ZekWarecatsGet::ZekWarecatsGet(QObject *parent)
    : ZekRequestBase(parent)
{
}

QByteArray ZekWarecatsGet::GetMethod() const
{
    return QByteArrayLiteral("zeltro.warecats.get");
}

QByteArray ZekWarecatsGet::GetParamJson() const
{
    network::request::JsonObjectText json;
    AddText(json, QStringLiteral("fields"), QStringLiteral(""));
    return json.Utf8();
}

bool ZekWarecatsGet::RequstResult(network::http::HTTP_RETURN_STATE, const network::http::HTTP_RETURN_RESULT &result)
{
    // Cleared before the check, so a failed run leaves an empty list instead of the categories of
    // an earlier one. An answer without item_cats also gives an empty list, but counts as success.
    itemCats.clear();
    QVariant json;
    QVariant response;
    if (!CheckAnswer(result, QStringLiteral("ware_category_search_response"), json, response)) {
        ZLOG_ERROR("ware", tr("商家类目下载失败"));
        return false;
    }
    itemCats = response.toMap().value(QStringLiteral("item_cats")).toList();
    return true;
}

} // namespace request
} // namespace ware
} // namespace Zentrova
