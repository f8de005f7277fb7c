/*
 * Reads a reply into two optional strings: the target is reset first, so text that fails to parse
 * leaves it empty, and a member counts as present just when it is a string.
 */
#include "apphost/CommandReply.h"

#include "common/utils/QxJsonParser.h"

#include <QVariantMap>

namespace Zentrova {
namespace Plugin {

bool CommandReply::Parse(const QString &text, CommandReply &reply)
{
    reply = CommandReply();
    QByteArray bytes = text.toUtf8();
    QVariant parsed;
    utils::QxJsonParser parser;
    if (bytes.trimmed().isEmpty() || !parser.Parse(bytes, parsed, true) || parsed.type() != QVariant::Map)
        return false;
    const QVariantMap members = parsed.toMap();
    const QVariant result = members.value(QStringLiteral("result"));
    const QVariant callback = members.value(QStringLiteral("callback"));
    // A missing member gives an invalid variant: {"result":"ok"} sets hasResult and result, while
    // hasCallback stays false.
    reply.hasResult = result.type() == QVariant::String;
    reply.result = reply.hasResult ? result.toString() : QString();
    reply.hasCallback = callback.type() == QVariant::String;
    reply.callback = reply.hasCallback ? callback.toString() : QString();
    return true;
}

} // namespace Plugin
} // namespace Zentrova
