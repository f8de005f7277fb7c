#pragma once

#include <QByteArray>
#include <QString>

namespace Zentrova {
namespace shell {

// The other side of ShellLocalServer, for programs that talk to a running
// shell (the updater's "quit").
class ShellLocalClient
{
public:
    // Sends one command and waits for its answer; empty when the shell did
    // not answer within timeoutMs.
    static QByteArray SendCommand(const QString &socketPath, const QByteArray &command, int timeoutMs);
};

} // namespace shell
} // namespace Zentrova
