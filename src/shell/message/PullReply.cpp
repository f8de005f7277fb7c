/*
 * Sorts the bytes of a message pull's reply into one kind and copies out the fields that kind
 * uses. The kind becomes NotJson before the parse, so a failed parse can return at once.
 */
#include "shell/message/PullReply.h"

#include "common/utils/QxJsonParser.h"

#include <QVariantMap>

namespace Zentrova {
namespace mainframe {
namespace network {

PullReply PullReply::Read(const QByteArray &reply)
{
    PullReply pull;
    if (reply.isEmpty())
        return pull;
    QByteArray copy = reply;
    QVariant parsed;
    utils::QxJsonParser parser;
    pull.kind = NotJson;
    if (!parser.Parse(copy, parsed, true) || !parsed.isValid())
        return pull;
    const QVariantMap object = parsed.toMap();
    // An error object wins over a body in the same reply; hasBody and total then keep their
    // defaults.
    if (object.contains(QStringLiteral("error_response"))) {
        const QVariantMap error = object.value(QStringLiteral("error_response")).toMap();
        pull.kind = Error;
        pull.errorCode = error.value(QStringLiteral("code")).toString();
        pull.errorText = error.value(QStringLiteral("zh_desc")).toString();
        return pull;
    }
    pull.kind = Messages;
    pull.hasBody = object.contains(QStringLiteral("body"));
    pull.body = object.value(QStringLiteral("body"));
    // A missing or non-numeric total reads as 0.
    pull.total = object.value(QStringLiteral("total")).toInt();
    return pull;
}

} // namespace network
} // namespace mainframe
} // namespace Zentrova
