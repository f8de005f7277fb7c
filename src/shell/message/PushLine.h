#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

namespace Zentrova {
namespace mainframe {
namespace network {

// One line of the push stream as the push client acts on it: a JSON object
// whose "protocol" says what it carries.
struct PushLine
{
    enum Kind { NotJson, NoProtocol, UnknownProtocol, Heartbeat, Ignored, Notification, PushedBody };

    static PushLine Read(const QByteArray &line);

    Kind kind = NotJson;
    // UnknownProtocol: the protocol as the line gave it.
    QString protocol;
    // Heartbeat: the server's clock in seconds, 0 when the line names none.
    uint serverTime = 0;
    // Notification: whether it names its command, and which.
    bool hasCmd = false;
    int cmd = 0;
    // PushedBody: whether it has a "body" member, and its value.
    bool hasBody = false;
    QVariant body;
};

} // namespace network
} // namespace mainframe
} // namespace Zentrova
