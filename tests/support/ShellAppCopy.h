#pragma once

#include <QList>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

namespace Zentrova {
namespace test {

// A copy of the built application folder in a temporary root, beside the
// private runtime folder, configuration home and key file of the shells
// started from it, so that test programs run shells side by side.
class ShellAppCopy
{
public:
    // Copies the application folder and makes the runtime folder.
    bool Create();

    QString AppFolder() const;
    QString ShellProgram() const;
    QString AppPath(const QString &name) const;
    QString RootPath(const QString &name) const;
    QProcessEnvironment ShellEnvironment() const;
    // The local channel of the shell with that process id.
    QString ShellSocket(qint64 pid) const;
    // The process ids named by the channels there, answering or left behind.
    QList<qint64> ChannelPids() const;

private:
    QString SocketFolder() const;

    QTemporaryDir m_root;
};

} // namespace test
} // namespace Zentrova
