/*
 * Restart and logout share one path that gives up the account lock and then launches the stored
 * program path, the two differing only in the arguments passed.
 */
#include "shell/mainframe/ShellRelaunch.h"

#include "common/utils/ZLog.h"
#include "shell/login/AccountLock.h"

#include <QCoreApplication>
#include <QProcess>

namespace Zentrova {
namespace mainframe {

ShellRelaunch::ShellRelaunch()
    : m_programPath(QCoreApplication::applicationFilePath())
{
}

bool ShellRelaunch::Restart(shell::AccountLock &lock) const
{
    return Start(lock, QStringList());
}

bool ShellRelaunch::Logout(shell::AccountLock &lock) const
{
    return Start(lock, {QStringLiteral("logout")});
}

bool ShellRelaunch::Start(shell::AccountLock &lock, const QStringList &arguments) const
{
    lock.Release();
    // The detached process outlives this one. On false the lock is already released and is not
    // taken again here.
    if (QProcess::startDetached(m_programPath, arguments))
        return true;
    ZLOG_ERROR("main", QStringLiteral("the next shell did not start: %1").arg(m_programPath));
    return false;
}

} // namespace mainframe
} // namespace Zentrova
