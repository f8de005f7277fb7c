#pragma once

namespace Zentrova {
namespace trade {

// Ends the host with SIGALRM once one script run has gone on past the time
// limit, whether the plug-in is waiting for its answer or it runs ahead of
// the asking. A periodic timer looks at when the run started instead of
// each run arming a timer of its own: two system calls a run would cost
// more than a short run.
class RunWatchdog
{
public:
    // No limit when limitMs is not positive. Once per process.
    static void Start(int limitMs);

    // One script run, watched while the object lives.
    class Run
    {
    public:
        Run();
        ~Run();
        Run(const Run &) = delete;
        Run &operator=(const Run &) = delete;
    };
};

} // namespace trade
} // namespace Zentrova
