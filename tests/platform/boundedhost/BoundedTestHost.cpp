// A host of the shared server loop for tst_BoundedHost: answers "echo" with
// its body, "sized" with as many bytes as its body says, and for the rest
// does what a hostile input would have a decoder do.

#include "platform/boundedhost/HostServer.h"

#include <QCoreApplication>

#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "base/AddressSanitized.h"

#ifdef ZV_ADDRESS_SANITIZED
extern "C" const char *__asan_default_options()
{
    return "max_allocation_size_mb=256";
}
#endif

namespace {

using Zentrova::boundedhost::HostAnswer;

volatile unsigned g_sink = 0;

void Spin(QByteArray &, HostAnswer &answer)
{
    for (unsigned i = 0;; ++i)
        g_sink = g_sink + i;
    answer.Set("never");
}

// Memory a decoder would take for a picture declaring gigabytes, touched.
void Allocate(QByteArray &body, HostAnswer &answer)
{
    const size_t bytes = size_t(body.toLongLong()) << 20;
    char *memory = new char[bytes];
    std::memset(memory, 1, bytes);
    answer.Set("allocated");
    answer.Append(QByteArray::number(qulonglong(memory[bytes - 1])));
    delete[] memory;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Zentrova::boundedhost::HostServer server({
        {"echo",
         [](QByteArray &body, HostAnswer &answer) {
             answer.Set("echo");
             answer.Append(body);
         }},
        {"sized",
         [](QByteArray &body, HostAnswer &answer) {
             answer.Set("sized");
             answer.Append(QByteArray(body.toInt(), 'x'));
         }},
        {"spin", &Spin},
        {"allocate", &Allocate},
        {"crash", [](QByteArray &, HostAnswer &) { std::abort(); }},
    });
    return server.Run(STDIN_FILENO, STDOUT_FILENO);
}
