/*
 * Turns text into a quoted script literal by JSON-escaping it, then escaping U+2028 and U+2029,
 * and adding the quotes last.
 */
#include "common/utils/ScriptLiteral.h"

#include "common/network/request/JsonText.h"

namespace Zentrova {
namespace utils {

QString JsStringLiteral(const QString &text)
{
    QString escaped = network::request::JsonEscaped(text);
    escaped.replace(QChar(0x2028), QStringLiteral("\\u2028")).replace(QChar(0x2029), QStringLiteral("\\u2029"));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

} // namespace utils
} // namespace Zentrova
