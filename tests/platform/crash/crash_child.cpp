// Installs the crash handler and dies by the signal named on the command line:
// crash_child <dump folder> <segv|abort|fpe|ill|bus>
#include "platform/crash/CrashHandler.h"

#include <QByteArray>
#include <QString>

#include <csignal>
#include <cstdlib>
#include <sys/resource.h>

namespace {

volatile int *g_nowhere = nullptr;

__attribute__((noinline)) void CrashChildWriteThroughNull()
{
    *g_nowhere = 1;
}

__attribute__((noinline)) void CrashChildAbort()
{
    abort();
}

__attribute__((noinline)) void CrashChildRaise(int signo)
{
    raise(signo);
    // Keeps the call from becoming a jump, so this frame stays on the stack.
    asm volatile("" ::: "memory");
}

int SignalFromName(const QByteArray &name)
{
    if (name == "fpe")
        return SIGFPE;
    if (name == "ill")
        return SIGILL;
    if (name == "bus")
        return SIGBUS;
    return SIGSEGV;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3)
        return 2;
    // The report is what the test wants; a core file would only slow it down.
    const rlimit noCore = {0, 0};
    setrlimit(RLIMIT_CORE, &noCore);

    Zentrova::crash::CrashHandler handler(QString::fromLocal8Bit(argv[1]));
    if (!handler.IsInstalled())
        return 3;
    const QByteArray kind(argv[2]);
    if (kind == "segv")
        CrashChildWriteThroughNull();
    else if (kind == "abort")
        CrashChildAbort();
    else
        CrashChildRaise(SignalFromName(kind));
    return 4;
}
