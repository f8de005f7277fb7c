/*
 * Turns one line of the push stream into a PushLine. The text is parsed into an object, its
 * "protocol" is read as a number, and that number decides which other fields are filled; the rest
 * keep their defaults.
 */
#include "shell/message/PushLine.h"

#include "common/utils/QxJsonParser.h"

#include <QVariantMap>

namespace Zentrova {
namespace mainframe {
namespace network {

namespace {

// These values are compared with the number in the line, so renumbering them changes how lines are
// dispatched.
enum PushProtocol { HeartbeatProtocol = 0, IgnoredProtocol = 1, NotificationProtocol = 2, PushedBodyProtocol = 3 };

bool ReadPushObject(const QByteArray &text, QVariantMap &object)
{
    QByteArray copy = text;
    QVariant parsed;
    utils::QxJsonParser parser;
    if (!parser.Parse(copy, parsed, true) || !parsed.isValid())
        return false;
    // JSON that is no object gives an empty map, so the line ends as NoProtocol and not as
    // NotJson.
    object = parsed.toMap();
    return true;
}

void ReadPushProtocol(const QVariantMap &object, int protocol, PushLine &push)
{
    switch (protocol) {
    case HeartbeatProtocol:
        push.kind = PushLine::Heartbeat;
        // Milliseconds become seconds, 1700000000123 giving 1700000000; the division comes before
        // the narrowing because the undivided value would not fit a uint.
        push.serverTime = uint(quint64(object.value(QStringLiteral("time")).toLongLong() / 1000));
        break;
    case IgnoredProtocol:
        push.kind = PushLine::Ignored;
        break;
    case NotificationProtocol:
        push.kind = PushLine::Notification;
        push.hasCmd = object.contains(QStringLiteral("cmd"));
        push.cmd = object.value(QStringLiteral("cmd")).toInt();
        break;
    case PushedBodyProtocol:
        push.kind = PushLine::PushedBody;
        push.hasBody = object.contains(QStringLiteral("body"));
        push.body = object.value(QStringLiteral("body"));
        break;
    default:
        push.kind = PushLine::UnknownProtocol;
        push.protocol = QString::number(protocol);
        break;
    }
}

} // namespace

PushLine PushLine::Read(const QByteArray &line)
{
    PushLine push;
    QVariantMap object;
    if (!ReadPushObject(line, object))
        return push;
    push.kind = NoProtocol;
    if (!object.contains(QStringLiteral("protocol")))
        return push;
    bool numeric = false;
    const int protocol = object.value(QStringLiteral("protocol")).toInt(&numeric);
    // The text "2" converts and counts as 2, while "abc" fails and is kept as it came.
    if (!numeric) {
        push.kind = UnknownProtocol;
        push.protocol = object.value(QStringLiteral("protocol")).toString();
        return push;
    }
    ReadPushProtocol(object, protocol, push);
    return push;
}

} // namespace network
} // namespace mainframe
} // namespace Zentrova
