/*
 * Builds the one parameter text for both category requests, with the message type written as a
 * string and the platform fixed to "pc".
 */
#include "message/request/MsgCategoryParam.h"

#include "common/network/request/JsonObjectText.h"

namespace Zentrova {
namespace message {

QByteArray MsgCategoryParam(int messageType)
{
    using network::request::JsonObjectText;
    return JsonObjectText(JsonObjectText::BareKeys)
        .Add(QStringLiteral("message_type"), QString::number(messageType))
        .Add(QStringLiteral("platform"), "pc")
        .Utf8();
}

} // namespace message
} // namespace Zentrova
