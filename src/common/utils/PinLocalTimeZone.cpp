/*
 * Points TZ at the system's zone file and has tzset load it, unless TZ is already set, even to
 * nothing.
 */
#include "PinLocalTimeZone.h"

#include <QByteArray>
#include <QtGlobal>

#include <time.h>

namespace Zentrova {
namespace utils {

void PinLocalTimeZone()
{
    if (qEnvironmentVariableIsSet("TZ"))
        return;
    qputenv("TZ", QByteArrayLiteral(":/etc/localtime"));
    tzset();
}

} // namespace utils
} // namespace Zentrova
