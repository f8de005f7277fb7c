#pragma once

#include <QString>

namespace Zentrova {
namespace trade {

// Amounts and offsets the merchant types into the settings, read and
// written in the C locale whatever the system's is, as trade.ini and the
// printers read them.

// 0 for text that is no number.
double ReadDecimal(const QString &text);
// Two decimals: "1.50".
QString TwoDecimals(double value);

} // namespace trade
} // namespace Zentrova
