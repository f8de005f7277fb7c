#pragma once

#include <QString>

namespace Zentrova {
namespace ware {

// Decimal text to a number, read in the C locale whatever the merchant's
// locale: digits with an optional sign, point and exponent, surrounding blanks
// allowed. An empty text gives 0 and counts as read. Anything else (a lone
// ".", group separators, "nan", "inf") gives 0 with *ok false; it never throws.
double StringToDouble(const QString &text, bool *ok = nullptr);

} // namespace ware
} // namespace Zentrova
