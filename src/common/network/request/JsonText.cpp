/*
 * Turns plain text into the inside of a JSON string, one UTF-16 unit at a time. The surrounding
 * quotes are left to the caller. Units from 0x20 up, other than the quote and the backslash, pass
 * unchanged, so surrogate pairs stay whole.
 */
#include "common/network/request/JsonText.h"

namespace Zentrova {
namespace network {
namespace request {

namespace {

QString EscapeOf(QChar c)
{
    switch (c.unicode()) {
    case '"':
        return QStringLiteral("\\\"");
    case '\\':
        return QStringLiteral("\\\\");
    case '\b':
        return QStringLiteral("\\b");
    case '\f':
        return QStringLiteral("\\f");
    case '\n':
        return QStringLiteral("\\n");
    case '\r':
        return QStringLiteral("\\r");
    case '\t':
        return QStringLiteral("\\t");
    default:
        if (c.unicode() < 0x20)
            return QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        return QString(c);
    }
}

} // namespace

QString JsonEscaped(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text)
        escaped += EscapeOf(c);
    return escaped;
}

QString JsonEscapedWithSlashes(const QString &text)
{
    // Slashes come last; done first, their new backslash would itself be doubled by JsonEscaped.
    return JsonEscaped(text).replace(QLatin1Char('/'), QLatin1String("\\/"));
}

} // namespace request
} // namespace network
} // namespace Zentrova
