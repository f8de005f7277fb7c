#pragma once

#include <QVariant>

namespace Zentrova {
namespace trade {

// An amount in yuan as the platform sends it (decimal text such as "12.34",
// or a JSON number) in exact whole cents. Decimal text is read digit by digit:
// a single-precision float loses cents from 65 536 yuan on. Beyond the second
// decimal the amount is rounded half away from zero; empty text, text that is
// no number and amounts no column could hold give 0.
qint64 CentsFromYuan(const QVariant &value);

// Cents as the yuan a float column keeps ("12.34" for 1234).
float YuanFromCents(qint64 cents);

// Cents as the yuan text the windows and papers show: two decimals, "19.99" for 1999.
QString YuanText(qint64 cents);

} // namespace trade
} // namespace Zentrova
