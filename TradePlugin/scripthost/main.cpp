// The waybill-number scripts' host: one process per script, started and
// bounded by the order plug-in (AwbCreateFactory).

#include "TradePlugin/scripthost/ScriptHost.h"

#include <QCoreApplication>

#include <unistd.h>

#include "base/AddressSanitized.h"

#ifdef ZV_ADDRESS_SANITIZED
// The sanitizer's shadow memory leaves no room for an address-space limit,
// so its allocator bounds what a script may take instead.
extern "C" const char *__asan_default_options()
{
    return "max_allocation_size_mb=256:hard_rss_limit_mb=1024";
}
#endif

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Zentrova::trade::ScriptHost host;
    return host.Run(STDIN_FILENO, STDOUT_FILENO);
}
