/*
 * Runs account_lock_holder as a child process and follows it by the lines it prints; starting it
 * and waiting for a raise poll the same gathered output.
 */
#include "LockHolderProcess.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>

namespace Zentrova {
namespace test {

LockHolderProcess::~LockHolderProcess()
{
    Crash();
}

bool LockHolderProcess::Start(const QString &account)
{
    m_process.start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("account_lock_holder")),
                    {account});
    return m_process.waitForStarted(5000) && WaitForLine("taken", 10000);
}

bool LockHolderProcess::WaitRaised(int timeoutMs)
{
    return WaitForLine("raised", timeoutMs);
}

void LockHolderProcess::Crash()
{
    // A repeated call ends here, as when the destructor follows an explicit Crash().
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.kill();
    m_process.waitForFinished(5000);
}

qint64 LockHolderProcess::Pid() const
{
    return m_process.processId();
}

// Output gathers in m_output across calls, so a line read during an earlier wait still counts. A
// holder that prints "refused" and ends fails the wait before the timeout is used up.
bool LockHolderProcess::WaitForLine(const QByteArray &line, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!m_output.split('\n').contains(line)) {
        if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning)
            return false;
        // The test's own servers must keep answering while we wait.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        m_process.waitForReadyRead(20);
        m_output += m_process.readAllStandardOutput();
    }
    return true;
}

} // namespace test
} // namespace Zentrova
