/*
 * Sends one framed command over a local socket and blocks until one complete framed answer has
 * arrived, giving an empty array on failure.
 */
#include "shell/app/ShellLocalClient.h"

#include "platform/hostchannel/LocalFrame.h"

#include <QDeadlineTimer>
#include <QLocalSocket>

namespace Zentrova {
namespace shell {

using hostchannel::LocalFrame;

QByteArray ShellLocalClient::SendCommand(const QString &socketPath, const QByteArray &command, int timeoutMs)
{
    // One deadline spans all the waits: with 3000 ms, a connection that takes 1000 leaves 2000 for
    // writing and reading.
    QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(int(deadline.remainingTime())))
        return QByteArray();
    socket.write(LocalFrame::Encode(command));
    if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
        return QByteArray();

    QByteArray buffer;
    QByteArray answer;
    bool bad = false;
    // An answer may arrive in pieces, so the buffer grows until Take finds a whole frame.
    while (!LocalFrame::Take(buffer, answer, bad)) {
        if (bad || !socket.waitForReadyRead(int(deadline.remainingTime())))
            return QByteArray();
        buffer += socket.readAll();
    }
    return answer;
}

} // namespace shell
} // namespace Zentrova
