#include "platform/handover/HandOverPipe.h"

#include <QDeadlineTimer>
#include <QFile>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

extern char **environ;

namespace Zentrova {
namespace handover {

namespace {

bool WriteAll(int fd, const QByteArray &data)
{
    qint64 written = 0;
    while (written < data.size()) {
        const ssize_t n = ::write(fd, data.constData() + written, size_t(data.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        written += n;
    }
    return true;
}

// The child's standard input is the pipe's read end; both ends are
// close-on-exec, so nothing else of the pipe reaches the shell.
bool Spawn(const QString &program, const QStringList &arguments, int input)
{
    std::vector<QByteArray> encoded{QFile::encodeName(program), HandOverPipe::Option()};
    for (const QString &argument : arguments)
        encoded.push_back(QFile::encodeName(argument));
    std::vector<char *> argv;
    for (QByteArray &argument : encoded)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
    pid_t pid = 0;
    const int result = posix_spawn(&pid, argv.front(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return result == 0;
}

// Waits for the next bytes; false at the deadline or on an error.
bool WaitReadable(int fd, const QDeadlineTimer &deadline)
{
    pollfd wanted{fd, POLLIN, 0};
    int ready;
    do {
        ready = ::poll(&wanted, 1, int(deadline.remainingTime()));
    } while (ready < 0 && errno == EINTR);
    return ready > 0;
}

} // namespace

QByteArray HandOverPipe::Option()
{
    return QByteArrayLiteral("--hand-over-stdin");
}

// The request goes into the pipe before the shell starts: it fits the pipe's
// buffer, and the shell then finds it complete with the pipe's end after it.
bool HandOverPipe::StartDetached(const QString &program, const QStringList &arguments, const QByteArray &request)
{
    if (request.isEmpty() || request.size() > kMaxSize)
        return false;
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return false;
    const bool written = WriteAll(ends[1], request);
    ::close(ends[1]);
    const bool started = written && Spawn(program, arguments, ends[0]);
    ::close(ends[0]);
    return started;
}

QByteArray HandOverPipe::Read(int fd, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    QByteArray request;
    char chunk[4096];
    while (WaitReadable(fd, deadline)) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0)
            return request;
        if (n < 0 || request.size() + n > kMaxSize)
            return QByteArray();
        request.append(chunk, int(n));
    }
    return QByteArray();
}

} // namespace handover
} // namespace Zentrova
