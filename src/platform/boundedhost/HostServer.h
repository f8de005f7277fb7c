#pragma once

#include "platform/boundedhost/HostAnswer.h"

#include <QByteArray>

#include <functional>
#include <vector>

namespace Zentrova {
namespace boundedhost {

// The host side of a BoundedHost: says "ready", then reads one request
// frame at a time, hands its body to the handler its operation names and
// writes the handler's answer, until its input ends. The program that
// started it bounds every request from outside, so a handler only works.
class HostServer
{
public:
    // The body is the server's buffer, the handler's to change until it
    // answers.
    using Handler = std::function<void(QByteArray &body, HostAnswer &answer)>;

    struct Operation
    {
        const char *name;
        Handler handler;
    };

    // idleExitMs: a host left that long without a request ends by itself,
    // holding nothing while its program no longer needs it; never when 0.
    explicit HostServer(std::vector<Operation> operations, int idleExitMs = 0);

    // Serves the requests of inFd on outFd; the exit code.
    int Run(int inFd, int outFd);

private:
    enum class Next { Request, End, Broken };

    Next ReadRequest(int inFd);
    bool AwaitRequest(int inFd) const;
    void Dispatch();

    const std::vector<Operation> m_operations;
    const int m_idleExitMs;
    QByteArray m_name;
    // Kept for the next request while small: a call costs no allocation.
    QByteArray m_body;
    HostAnswer m_answer;
};

} // namespace boundedhost
} // namespace Zentrova
