/*
 * Downloads the attribute groups of one category. The caller sets cid, GetParamJson sends it with
 * the wanted columns, and RequstResult replaces groups with the maps of the reply.
 */
#include "WarePlugin/request/ZekWareGroupsGet.h"

#include "common/network/request/JsonObjectText.h"
#include "common/utils/ZLog.h"

namespace Zentrova {
namespace ware {
namespace request {

ZekWareGroupsGet::ZekWareGroupsGet(QObject *parent)
    : ZekRequestBase(parent)
{
}

QByteArray ZekWareGroupsGet::GetMethod() const
{
    return QByteArrayLiteral("zeltro.ware.groups.get");
}

QByteArray ZekWareGroupsGet::GetParamJson() const
{
    network::request::JsonObjectText json;
    AddText(json, QStringLiteral("fields"), QStringLiteral("group_id,name,status,index_id,cid"));
    AddNumber(json, QStringLiteral("cid"), cid);
    return json.Utf8();
}

bool ZekWareGroupsGet::RequstResult(network::http::HTTP_RETURN_STATE, const network::http::HTTP_RETURN_RESULT &result)
{
    // Done before the check, so a failed download cannot pass off the groups of the category asked
    // before.
    groups.clear();
    QVariant json;
    QVariant response;
    if (!CheckAnswer(result, QStringLiteral("category_groups_search_response"), json, response)) {
        ZLOG_ERROR("ware", tr("类目id = %1属性分组下载失败").arg(cid));
        return false;
    }
    // toList turns an absent member into an empty list, so a category without groups is a success.
    groups = response.toMap().value(QStringLiteral("groups")).toList();
    return true;
}

} // namespace request
} // namespace ware
} // namespace Zentrova
