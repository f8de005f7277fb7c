/*
 * Downloads the attribute definitions of one category. GetParamJson builds the request from cid,
 * which must be set before the run, and RequstResult unpacks the reply into the attributes list.
 */
#include "WarePlugin/request/ZekWareAttributeGet.h"

#include "common/network/request/JsonObjectText.h"
#include "common/utils/ZLog.h"

namespace Zentrova {
namespace ware {
namespace request {

ZekWareAttributeGet::ZekWareAttributeGet(QObject *parent)
    : ZekRequestBase(parent)
{
}

QByteArray ZekWareAttributeGet::GetMethod() const
{
    return QByteArrayLiteral("zeltro.ware.get.attribute");
}

QByteArray ZekWareAttributeGet::GetParamJson() const
{
    network::request::JsonObjectText json;
    // The reply is asked for these columns by name, so code that reads a further one needs it
    // added here.
    AddText(json, QStringLiteral("fields"), QStringLiteral("aid,name,is_key_prop,is_sale_prop,index_id,status,att_type,input_type,is_req,is_fet,is_nav,cid,group_id"));
    AddNumber(json, QStringLiteral("cid"), cid);
    return json.Utf8();
}

bool ZekWareAttributeGet::RequstResult(network::http::HTTP_RETURN_STATE, const network::http::HTTP_RETURN_RESULT &result)
{
    // Cleared before the check, so a failed run leaves no attributes of an earlier category.
    attributes.clear();
    QVariant json;
    QVariant response;
    if (!CheckAnswer(result, QStringLiteral("category_attribute_search_response"), json, response)) {
        ZLOG_ERROR("ware", tr("类目id = %1属性下载失败").arg(cid));
        return false;
    }
    // A missing member converts to an empty list and still counts as success.
    attributes = response.toMap().value(QStringLiteral("attributes")).toList();
    return true;
}

} // namespace request
} // namespace ware
} // namespace Zentrova
