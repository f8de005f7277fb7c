/*
 * Downloads the values of one attribute. The attribute id goes into the request, and the reply's
 * value maps replace whatever attValues held from an earlier run.
 */
#include "WarePlugin/request/ZekWareAttvalueGet.h"

#include "common/network/request/JsonObjectText.h"
#include "common/utils/ZLog.h"

namespace Zentrova {
namespace ware {
namespace request {

ZekWareAttvalueGet::ZekWareAttvalueGet(QObject *parent)
    : ZekRequestBase(parent)
{
}

QByteArray ZekWareAttvalueGet::GetMethod() const
{
    return QByteArrayLiteral("zeltro.ware.get.attvalue");
}

QByteArray ZekWareAttvalueGet::GetParamJson() const
{
    network::request::JsonObjectText json;
    AddText(json, QStringLiteral("fields"), QStringLiteral("aid,vid,name,status,index_id,features"));
    // The attribute id travels under the key avs here, although the returned rows name it aid.
    AddNumber(json, QStringLiteral("avs"), attributeId);
    return json.Utf8();
}

bool ZekWareAttvalueGet::RequstResult(network::http::HTTP_RETURN_STATE, const network::http::HTTP_RETURN_RESULT &result)
{
    // Emptied first, so after a failure the list is empty and not that of another attribute.
    attValues.clear();
    QVariant json;
    QVariant response;
    if (!CheckAnswer(result, QStringLiteral("category_attribute_value_response"), json, response)) {
        ZLOG_ERROR("ware", tr("属性aid=%1 属性值下载失败").arg(attributeId));
        return false;
    }
    // Without att_values the list is empty and the run still succeeds.
    attValues = response.toMap().value(QStringLiteral("att_values")).toList();
    return true;
}

} // namespace request
} // namespace ware
} // namespace Zentrova
