/*
 * Parses through a C-locale QLocale and reports through ok, when given, whether the text was read.
 */
#include "WarePlugin/core/StringToDouble.h"

#include <QLocale>

#include <cmath>

namespace Zentrova {
namespace ware {

double StringToDouble(const QString &text, bool *ok)
{
    if (ok)
        *ok = true;
    if (text.isEmpty())
        return 0;
    QLocale c = QLocale::c();
    // "1,5" must not read as 15.
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool read = false;
    const double value = c.toDouble(text, &read);
    // The parser accepts "nan" and "inf" as numbers; the finite check turns them away.
    if (read && std::isfinite(value))
        return value;
    if (ok)
        *ok = false;
    return 0;
}

} // namespace ware
} // namespace Zentrova
