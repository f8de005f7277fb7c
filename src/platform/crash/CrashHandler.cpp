/*
 * Turns a fatal signal into a text report and then lets the process die of that same signal. The
 * constructor claims the single g_active slot, sets up an alternate stack and installs OnSignal
 * for the guarded signals, keeping the former settings in globals. On a crash, OnSignal lets one
 * thread through to WriteReport, which writes a header and a stack trace to a new file or standard
 * error. The destructor undoes the installation in reverse order.
 */
#include "platform/crash/CrashHandler.h"

#include <backward.hpp>

#include <QDir>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <ucontext.h>
#include <unistd.h>

namespace Zentrova {
namespace crash {

namespace {

struct GuardedSignal
{
    int signo;
    const char *name;
};

constexpr GuardedSignal kSignals[] = {
    {SIGSEGV, "SIGSEGV"}, {SIGABRT, "SIGABRT"}, {SIGFPE, "SIGFPE"},
    {SIGILL, "SIGILL"},   {SIGBUS, "SIGBUS"},
};
constexpr int kSignalCount = sizeof kSignals / sizeof kSignals[0];
// Room for resolving symbols even when the crash was a stack overflow.
constexpr size_t kAltStackSize = 1024 * 1024;
constexpr int kMaxFrames = 64;

// Former action of each signal, at the same index as in kSignals; RestoreHandlers relies on that
// pairing.
struct sigaction g_previous[kSignalCount];
stack_t g_previousStack;
std::atomic<const CrashHandler *> g_active{nullptr};
// The thread writing the report; others that crash meanwhile wait for the end.
std::atomic<pid_t> g_reporter{0};

const char *SignalName(int signo)
{
    for (const GuardedSignal &guarded : kSignals) {
        if (guarded.signo == signo)
            return guarded.name;
    }
    return "?";
}

// Takes the address of the interrupted instruction from the saved registers; null on other
// processors.
void *InstructionPointer(void *context)
{
#if defined(__x86_64__)
    return reinterpret_cast<void *>(static_cast<ucontext_t *>(context)->uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
    return reinterpret_cast<void *>(static_cast<ucontext_t *>(context)->uc_mcontext.pc);
#else
    return nullptr;
#endif
}

// The signal is blocked while its handler runs, so it must be unblocked or raise() would leave it
// pending. The _exit is a fallback with the shell's usual code, such as 139 for signal 11.
[[noreturn]] void EndWithDefaultAction(int signo)
{
    signal(signo, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signo);
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    raise(signo);
    _exit(128 + signo);
}

void OnSignal(int signo, siginfo_t *info, void *context)
{
    const pid_t self = gettid();
    pid_t expected = 0;
    // The first thread swaps 0 for its own id and reports. A failed exchange loads the current
    // reporter into expected: another id means this thread must wait, its own id means the report
    // itself crashed, so it skips straight to the default action instead of recursing.
    if (g_reporter.compare_exchange_strong(expected, self)) {
        if (const CrashHandler *handler = g_active.load())
            handler->WriteReport(signo, context, info->si_addr);
    } else if (expected != self) {
        for (;;)
            pause();
    }
    EndWithDefaultAction(signo);
}

void WriteHeader(FILE *out, int signo, void *faultAddress)
{
    char stamp[32] = "";
    const time_t now = time(nullptr);
    struct tm local;
    if (localtime_r(&now, &local))
        strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    fprintf(out, "Crash report\nsignal: %d (%s)\npid: %d\nthread: %d\ntime: %s\nfault address: %p\n\n",
            signo, SignalName(signo), int(getpid()), int(gettid()), stamp, faultAddress);
}

// Starting at the faulting instruction keeps the signal handler's own frames out of the trace.
// Without an address, as after a call through a null pointer, the trace is taken from here
// instead.
void WriteStack(FILE *out, void *context, void *faultAddress)
{
    backward::StackTrace trace;
    if (void *pc = InstructionPointer(context))
        trace.load_from(pc, kMaxFrames, context, faultAddress);
    else
        trace.load_here(kMaxFrames, context, faultAddress);
    backward::Printer printer;
    printer.address = true;
    printer.snippet = false;
    printer.color_mode = backward::ColorMode::never;
    printer.print(trace, out);
}

} // namespace

CrashHandler::CrashHandler(const QString &dumpDir)
    : m_dumpDir(dumpDir)
{
    // Cleaning the path first drops a trailing slash, so both "/tmp/dumps" and "/tmp/dumps/"
    // become "/tmp/dumps/".
    if (!dumpDir.isEmpty())
        m_dumpDirBytes = QFile::encodeName(QDir::cleanPath(dumpDir) + QLatin1Char('/')).toStdString();
    const CrashHandler *none = nullptr;
    // A second handler made while one is active leaves everything untouched; m_installed stays
    // false, so its destructor does nothing either.
    if (!g_active.compare_exchange_strong(none, this))
        return;
    // The stack must exist before the handlers, which ask for it through SA_ONSTACK.
    if (!InstallAltStack()) {
        g_active.store(nullptr);
        return;
    }
    m_installed = InstallHandlers();
    if (!m_installed) {
        RemoveAltStack();
        g_active.store(nullptr);
    }
}

CrashHandler::~CrashHandler()
{
    if (!m_installed)
        return;
    // Handlers go first: while they are installed, a signal may still need the alternate stack,
    // whose memory is freed with this object.
    RestoreHandlers();
    RemoveAltStack();
    g_active.store(nullptr);
}

bool CrashHandler::IsInstalled() const
{
    return m_installed;
}

void CrashHandler::WriteReport(int signo, void *context, void *faultAddress) const
{
    const int fd = OpenReportFile();
    FILE *out = fd >= 0 ? fdopen(fd, "w") : nullptr;
    if (!out) {
        // A failed fdopen does not take over the descriptor, so it is closed here before the
        // report falls back to standard error.
        if (fd >= 0)
            close(fd);
        out = stderr;
    }
    WriteHeader(out, signo, faultAddress);
    WriteStack(out, context, faultAddress);
    if (out == stderr)
        fflush(out);
    else
        fclose(out);
}

bool CrashHandler::InstallAltStack()
{
    m_altStack.resize(kAltStackSize);
    stack_t stack = {};
    stack.ss_sp = m_altStack.data();
    stack.ss_size = m_altStack.size();
    return sigaltstack(&stack, &g_previousStack) == 0;
}

void CrashHandler::RemoveAltStack()
{
    sigaltstack(&g_previousStack, nullptr);
}

bool CrashHandler::InstallHandlers()
{
    struct sigaction action = {};
    action.sa_sigaction = &OnSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < kSignalCount; ++i) {
        if (sigaction(kSignals[i].signo, &action, &g_previous[i]) != 0) {
            // Undoes a partial installation: if the third signal (i = 2) fails, the first two get
            // their former actions back.
            for (int j = 0; j < i; ++j)
                sigaction(kSignals[j].signo, &g_previous[j], nullptr);
            return false;
        }
    }
    return true;
}

void CrashHandler::RestoreHandlers()
{
    for (int i = 0; i < kSignalCount; ++i)
        sigaction(kSignals[i].signo, &g_previous[i], nullptr);
}

int CrashHandler::OpenReportFile() const
{
    if (m_dumpDirBytes.empty())
        return -1;
    char stamp[32] = "";
    const time_t now = time(nullptr);
    struct tm local;
    if (localtime_r(&now, &local))
        strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    char path[4096];
    const int length = snprintf(path, sizeof path, "%scrash-%s-%d.txt", m_dumpDirBytes.c_str(),
                                stamp, int(getpid()));
    // snprintf returns the length the full path needed, so 4096 or more means it was cut off and
    // must not be opened.
    if (length < 0 || size_t(length) >= sizeof path)
        return -1;
    // O_EXCL refuses an existing file, so a report never overwrites an earlier one of the same
    // second and process id; the caller then uses standard error. Mode 0600 lets only the owner
    // read it.
    return open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
}

} // namespace crash
} // namespace Zentrova
