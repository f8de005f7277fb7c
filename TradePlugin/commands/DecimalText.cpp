/*
 * Converts between typed text and double through QLocale::c(), so the decimal separator is a point
 * on each system.
 */
#include "TradePlugin/commands/DecimalText.h"

#include <QLocale>

namespace Zentrova {
namespace trade {

double ReadDecimal(const QString &text)
{
    bool isNumber = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &isNumber);
    return isNumber ? value : 0.0;
}

QString TwoDecimals(double value)
{
    return QLocale::c().toString(value, 'f', 2);
}

} // namespace trade
} // namespace Zentrova
