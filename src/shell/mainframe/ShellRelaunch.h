#pragma once

#include <QString>
#include <QStringList>

namespace Zentrova {
namespace shell {
class AccountLock;
} // namespace shell

namespace mainframe {

// Starts the next shell when this one restarts or logs out. The account
// lock goes first, so that the new shell's login is not refused by this
// process, which is still ending.
class ShellRelaunch
{
public:
    // The shell's own program unless set otherwise.
    ShellRelaunch();

    void SetProgramPath(const QString &path) { m_programPath = path; }
    QString ProgramPath() const { return m_programPath; }

    bool Restart(shell::AccountLock &lock) const;
    bool Logout(shell::AccountLock &lock) const;

private:
    bool Start(shell::AccountLock &lock, const QStringList &arguments) const;

    QString m_programPath;
};

} // namespace mainframe
} // namespace Zentrova
