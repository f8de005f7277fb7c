#pragma once

#include <QProcess>
#include <QString>

namespace Zentrova {
namespace test {

// The account_lock_holder program next to the test, run as a second shell
// that holds an account.
class LockHolderProcess
{
public:
    ~LockHolderProcess();

    // Starts the holder and waits until it holds the account.
    bool Start(const QString &account);
    // Waits for the holder to report that its window was raised.
    bool WaitRaised(int timeoutMs = 5000);
    // Ends it as a crash would: SIGKILL, no clean-up of its own.
    void Crash();
    qint64 Pid() const;

private:
    bool WaitForLine(const QByteArray &line, int timeoutMs);

    QProcess m_process;
    QByteArray m_output;
};

} // namespace test
} // namespace Zentrova
