#include "database/EscapeLikeText.h"

namespace Zentrova {
namespace database {

QString EscapeLikeText(const QString &text)
{
    if (text.isEmpty())
        return text;
    QString escaped = text;
    // The slash first, so that the slashes added below stay single.
    escaped.replace(QLatin1Char('/'), QLatin1String("//"));
    for (const QChar special : {QLatin1Char('['), QLatin1Char(']'), QLatin1Char('%'), QLatin1Char('&'),
                                QLatin1Char('_'), QLatin1Char('('), QLatin1Char(')')})
        escaped.replace(special, QLatin1Char('/') + QString(special));
    return escaped;
}

QString LikeContainsPattern(const QString &text)
{
    return QLatin1Char('%') + EscapeLikeText(text) + QLatin1Char('%');
}

} // namespace database
} // namespace Zentrova
