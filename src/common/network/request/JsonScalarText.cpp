#include "common/network/request/JsonScalarText.h"

#include "common/network/request/JsonText.h"

#include <QLocale>
#include <cmath>

namespace Zentrova {
namespace network {
namespace request {

QString JsonStringText(const QString &value)
{
    return QLatin1Char('"') + JsonEscaped(value) + QLatin1Char('"');
}

QString JsonNumberText(double value)
{
    // JSON has no NaN or infinity; null is what a reader can still take.
    if (!std::isfinite(value))
        return QStringLiteral("null");
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString JsonBoolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace request
} // namespace network
} // namespace Zentrova
