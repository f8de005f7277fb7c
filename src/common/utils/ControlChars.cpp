/*
 * Strips line breaks and tabs by deleting them, with no space put in: "a\tb" becomes "ab".
 */
#include "common/utils/ControlChars.h"

#include <QRegularExpression>

namespace Zentrova {
namespace utils {

QString RemoveControlChars(const QString &text)
{
    static const QRegularExpression controls(QStringLiteral("[\\v\\f\\r\\t\\n]"));
    QString result = text;
    return result.remove(controls);
}

} // namespace ware
} // namespace Zentrova
