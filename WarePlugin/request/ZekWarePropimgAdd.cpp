/*
 * Describes a new property image of a ware and keeps the reply for the caller. The JSON carries
 * only the ids and the main-picture flag, so the picture itself must be handed to the multipart
 * run.
 */
#include "WarePlugin/request/ZekWarePropimgAdd.h"

#include "common/network/request/JsonObjectText.h"

namespace Zentrova {
namespace ware {
namespace request {

ZekWarePropimgAdd::ZekWarePropimgAdd(QObject *parent)
    : ZekRequestBase(parent)
{
}

QByteArray ZekWarePropimgAdd::GetMethod() const
{
    return QByteArrayLiteral("zeltro.ware.propimg.add");
}

QByteArray ZekWarePropimgAdd::GetParamJson() const
{
    network::request::JsonObjectText json;
    AddNumber(json, QStringLiteral("ware_id"), wareId);
    AddText(json, QStringLiteral("attribute_value_id"), AttributeValueText(attributeValueId));
    // The flag is sent as text made by BoolText, not as a JSON boolean.
    AddText(json, QStringLiteral("is_main_pic"), QString::fromLatin1(BoolText(mainPicture)));
    return json.Utf8();
}

bool ZekWarePropimgAdd::RequstResult(network::http::HTTP_RETURN_STATE, const network::http::HTTP_RETURN_RESULT &result)
{
    QVariant json;
    // The answer object goes straight into m_answer, where GetResult finds it.
    return CheckAnswer(result, QStringLiteral("ware_propimg_add_response"), json, m_answer);
}

QVariant ZekWarePropimgAdd::GetResult() const
{
    return m_answer;
}

} // namespace request
} // namespace ware
} // namespace Zentrova
