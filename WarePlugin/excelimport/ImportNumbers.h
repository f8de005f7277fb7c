#pragma once

#include <QString>

namespace Zentrova {
namespace ware {

// Numbers of goods fields as a workbook's cells give them.

// The text read as a whole decimal number within low..high; false for any
// other text.
bool WholeNumberIn(const QString &text, qint64 low, qint64 high, qint64 &value);
// A price in whole currency units, with up to two decimals, into cents;
// false, cents untouched, for anything else or units outside 0..999999999.
bool ReadPriceInCents(const QString &text, qint64 &cents);
// A price in whole currency units, with up to two decimals, in cents: "12"
// is 1200, "12.5" 1250. Anything else, or units outside 0..999999999, is 0.
qint64 PriceInCents(const QString &text);

} // namespace ware
} // namespace Zentrova
