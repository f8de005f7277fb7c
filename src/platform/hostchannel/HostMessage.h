#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QMetaType>
#include <QRect>
#include <QString>

namespace Zentrova {
namespace hostchannel {

// The channel between the shell and one web plug-in host process.
//
// Link. The shell listens on one QLocalServer (HostChannelServer) whose socket
// lies in RuntimeFolder(), a folder only the user can enter. It starts the
// host with the socket's path as item 7 of the launch record; the host
// connects (HostChannel). Each side checks with SO_PEERCRED that the peer
// runs as the same user.
//
// Frames. Every frame is a LocalFrame: a 4-byte big-endian length, then one
// UTF-8 JSON object whose member "type" names the message. Texts are UTF-8 on
// the wire. A frame longer than kMaxHostFrame, a payload that is no JSON
// object, an unknown "type", a missing member or one of the wrong JSON type is
// a bad frame: the receiver closes the link.
//
// Host to shell:
//   "Hello"      {"pid", "parent"}   the host's process id and the X11 window
//                id of the parent it was given. The first frame of the host.
//                The shell accepts it once, only from the process it started
//                for that parent window, whose SO_PEERCRED pid is "pid".
//   "LoadResult" {"window", "result"} the host window's X11 id; "result" 1 when
//                the page loaded, -1 when it failed or timed out. Sent once.
//   "Command"    {"id", "text", "origin"} a command of the page: "id" (> 0)
//                names the call, "text" is what the page passed, "origin" is
//                the origin (scheme://host[:port]) of the calling document.
//
// Shell to host:
//   "Secrets"    {"token", "appSecret", "startUrl"} the plug-in's token,
//                application secret and login-free address (empty when the
//                plug-in has none); the first frame after an accepted Hello.
//                They travel here and never on a command line. The host
//                loads no page before it has them.
//   "Reply"      {"id", "text"} exactly one per Command, with its id; "text" is
//                a JSON object with "result" (the string the page's call
//                returns) and/or "callback" (script to run in the page). Id 0
//                is an answer the shell sends on its own (a callback only).
//                Other frames may come while a call waits; calls made from a
//                callback nest and are matched by their ids.
//   "Geometry"   {"x", "y", "width", "height"} the host window's place inside
//                its parent window.
//   "Reanchor"   {} bring the host's idea of its window position in line
//                with the X server's.
//   "Close"      {} the host ends with exit code 0, as it does when the link
//                ends.
//
// Numbers are JSON numbers holding integers; window ids are X11 ids (32 bits).

// Large enough for any command or reply a page sends, including pushed
// messages; anything longer is refused.
constexpr int kMaxHostFrame = 4 * 1024 * 1024;

class HostMessage
{
public:
    enum Type { Invalid, Hello, LoadResult, Command, Secrets, Reply, Geometry, Reanchor, Close };

    HostMessage() = default;

    static HostMessage MakeHello(qint64 pid, quint32 parentWindow);
    static HostMessage MakeLoadResult(quint32 window, int result);
    static HostMessage MakeCommand(quint32 callId, const QString &text, const QString &origin);
    static HostMessage MakeSecrets(const QString &token, const QString &appSecret, const QString &startUrl);
    static HostMessage MakeReply(quint32 callId, const QString &text);
    static HostMessage MakeGeometry(const QRect &rect);
    static HostMessage MakeReanchor();
    static HostMessage MakeClose();

    // Reads one frame's payload; false (and an Invalid message) for a bad frame.
    static bool Decode(const QByteArray &payload, HostMessage &message);
    // The whole frame, length included.
    QByteArray Encode() const;

    Type GetType() const { return m_type; }
    qint64 Pid() const;
    quint32 ParentWindow() const;
    quint32 Window() const;
    int Result() const;
    quint32 CallId() const;
    QString Text() const;
    QString Origin() const;
    QString Token() const;
    QString AppSecret() const;
    QString StartUrl() const;
    QRect Rect() const;

private:
    HostMessage(Type type, const QJsonObject &fields);

    qint64 Number(const char *key) const;
    QString String(const char *key) const;

    Type m_type = Invalid;
    QJsonObject m_fields;
};

} // namespace hostchannel
} // namespace Zentrova

Q_DECLARE_METATYPE(Zentrova::hostchannel::HostMessage)
