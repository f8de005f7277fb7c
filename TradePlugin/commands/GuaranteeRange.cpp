/*
 * Reads both limits as decimals and returns the message of the first check that fails, the lower
 * limit's checks before the upper's.
 */
#include "TradePlugin/commands/GuaranteeRange.h"

#include "TradePlugin/commands/DecimalText.h"

#include <QObject>

namespace Zentrova {
namespace trade {

QString GuaranteeRange::Check(const QString &lower, const QString &upper)
{
    const double lowerValue = ReadDecimal(lower);
    const double upperValue = ReadDecimal(upper);
    if (lower.isEmpty())
        return QObject::tr("请输入金额下限。");
    // ReadDecimal gives 0 for text that is no number, so "abc" gets this message too.
    if (lowerValue == 0.0)
        return QObject::tr("金额下限必须大于0。");
    if (upper.isEmpty())
        return QObject::tr("请输入金额上限。");
    if (upperValue == 0.0)
        return QObject::tr("金额上限必须大于0。");
    if (lowerValue > upperValue)
        return QObject::tr("金额下限必须小于或者等于金额上限。");
    return QString();
}

} // namespace trade
} // namespace Zentrova
