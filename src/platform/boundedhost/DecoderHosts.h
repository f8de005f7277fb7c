#pragma once

#include "platform/boundedhost/BoundedHost.h"

#include <memory>

namespace Zentrova {
namespace boundedhost {

// The decoder host program (DecoderHost, beside the running program): what
// we cannot predict of outside pictures and archives is decoded there, its
// address space and each request's CPU time bounded by the system. Its hosts
// are pooled for every thread: pictures load in workers and QML's threads.
class DecoderHosts
{
public:
    // Room for a picture of the most pixels decoded from the largest file,
    // its progressive coefficients and a re-encoded copy at once.
    static constexpr qint64 AddressSpaceLimit = qint64(1280) << 20;
    // A request's own CPU time: a sound progressive photo of 16 Mpx decodes
    // here within a tenth of it, and a request that also re-encodes it gets
    // twice this. Pictures that pass it ask for minutes.
    static constexpr int CpuLimitMs = 4000;
    // The largest answer: every pixel of the largest picture, or its
    // re-encoded copy, which incompressible pixels make a little longer.
    static constexpr qint64 MaxAnswerBytes = (qint64(64) << 20) + (qint64(4) << 20);
    static constexpr int PipeBytes = 1 << 20;
    static constexpr int MaxIdle = 4;
    static constexpr int IdleMs = 30000;
    // The host ends itself long after the pool let it go.
    static constexpr int HostIdleExitMs = 2 * IdleMs;

    static HostLimits Limits();
    // A waiting host, else one that starts at its first request.
    static std::unique_ptr<BoundedHost> Take();
    // Keeps a host that still runs for the next request.
    static void Give(std::unique_ptr<BoundedHost> host);
    static QString ProgramPath();
};

} // namespace boundedhost
} // namespace Zentrova
