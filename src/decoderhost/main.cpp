// The decoder host: pictures (and whatever else from outside we cannot
// predict the cost of) decoded apart from the program, which starts it
// under an address-space limit and bounds each request's CPU time.

#include "decoderhost/DecoderOperations.h"
#include "platform/boundedhost/DecoderHosts.h"
#include "platform/boundedhost/HostServer.h"

#include <QCoreApplication>

#include <unistd.h>

#include "base/AddressSanitized.h"

#ifdef ZV_ADDRESS_SANITIZED
// The sanitizer's shadow memory leaves no room for an address-space limit,
// so its allocator bounds what a request may take instead, failing an
// allocation as the limit would.
extern "C" const char *__asan_default_options()
{
    return "max_allocation_size_mb=512:allocator_may_return_null=1:hard_rss_limit_mb=1280";
}
#endif

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Zentrova::boundedhost::HostServer server(Zentrova::decoderhost::DecoderOperations(),
                                             Zentrova::boundedhost::DecoderHosts::HostIdleExitMs);
    return server.Run(STDIN_FILENO, STDOUT_FILENO);
}
