/*
 * Supplies decoder processes from one pool shared by the whole program. Take returns a waiting
 * host or a fresh object whose process starts at its first Send, and Give puts it back with an
 * expiry of IdleMs.
 */
#include "platform/boundedhost/DecoderHosts.h"

#include "platform/boundedhost/HostPool.h"

#include <QCoreApplication>

namespace Zentrova {
namespace boundedhost {

namespace {

HostPool &Pool()
{
    static HostPool pool(DecoderHosts::MaxIdle);
    return pool;
}

} // namespace

QString DecoderHosts::ProgramPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/DecoderHost");
}

HostLimits DecoderHosts::Limits()
{
    HostLimits limits;
    limits.program = ProgramPath();
    limits.addressSpace = AddressSpaceLimit;
    limits.cpuMs = CpuLimitMs;
    limits.maxAnswerBytes = MaxAnswerBytes;
    limits.pipeBytes = PipeBytes;
    return limits;
}

std::unique_ptr<BoundedHost> DecoderHosts::Take()
{
    const HostLimits limits = Limits();
    // The pool compares every limit, so the same values serve the search and a new host.
    std::unique_ptr<BoundedHost> host = Pool().Take(limits);
    return host ? std::move(host) : std::unique_ptr<BoundedHost>(new BoundedHost(limits));
}

void DecoderHosts::Give(std::unique_ptr<BoundedHost> host)
{
    Pool().Give(std::move(host), IdleMs);
}

} // namespace boundedhost
} // namespace Zentrova
