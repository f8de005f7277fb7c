#pragma once

#include <QString>

#include <string>
#include <vector>

namespace Zentrova {
namespace crash {

// Writes a text report with the stack of the crashing thread when the process
// receives SIGSEGV, SIGABRT, SIGFPE, SIGILL or SIGBUS, then lets the signal's
// default action end the process. One handler guards the process at a time;
// it must outlive everything it guards.
class CrashHandler
{
public:
    // Reports go into dumpDir as crash-<yyyyMMdd-hhmmss>-<pid>.txt; with an
    // empty dumpDir they go to standard error.
    explicit CrashHandler(const QString &dumpDir);
    ~CrashHandler();

    bool IsInstalled() const;

    // Called by the signal handler on the crashing thread.
    void WriteReport(int signo, void *context, void *faultAddress) const;

private:
    CrashHandler(const CrashHandler &) = delete;
    CrashHandler &operator=(const CrashHandler &) = delete;

    // The alternate stack serves the installing thread, the one that overflows in practice.
    bool InstallAltStack();
    void RemoveAltStack();
    bool InstallHandlers();
    void RestoreHandlers();
    int OpenReportFile() const;

    QString m_dumpDir;
    // Kept as bytes so the signal handler never converts text.
    std::string m_dumpDirBytes;
    std::vector<char> m_altStack;
    bool m_installed = false;
};

} // namespace crash
} // namespace Zentrova
