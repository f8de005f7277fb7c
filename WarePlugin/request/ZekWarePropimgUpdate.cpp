/*
 * Changes an existing property image, named by ware, attribute value and image id. GetParamJson
 * reads the inputs at run time, and RequstResult leaves the answer object in m_answer for
 * GetResult.
 */
#include "WarePlugin/request/ZekWarePropimgUpdate.h"

#include "common/network/request/JsonObjectText.h"

namespace Zentrova {
namespace ware {
namespace request {

ZekWarePropimgUpdate::ZekWarePropimgUpdate(QObject *parent)
    : ZekRequestBase(parent)
{
}

QByteArray ZekWarePropimgUpdate::GetMethod() const
{
    return QByteArrayLiteral("zeltro.ware.propimg.update");
}

QByteArray ZekWarePropimgUpdate::GetParamJson() const
{
    network::request::JsonObjectText json;
    AddNumber(json, QStringLiteral("ware_id"), wareId);
    // The attribute value id is sent as text through AttributeValueText, while the ware and image
    // ids go as numbers.
    AddText(json, QStringLiteral("attribute_value_id"), AttributeValueText(attributeValueId));
    AddText(json, QStringLiteral("is_main_pic"), QString::fromLatin1(BoolText(mainPicture)));
    AddNumber(json, QStringLiteral("image_id"), imageId);
    return json.Utf8();
}

bool ZekWarePropimgUpdate::RequstResult(network::http::HTTP_RETURN_STATE, const network::http::HTTP_RETURN_RESULT &result)
{
    QVariant json;
    // Only a reply holding this answer name passes.
    return CheckAnswer(result, QStringLiteral("ware_propimg_update_response"), json, m_answer);
}

QVariant ZekWarePropimgUpdate::GetResult() const
{
    return m_answer;
}

} // namespace request
} // namespace ware
} // namespace Zentrova
