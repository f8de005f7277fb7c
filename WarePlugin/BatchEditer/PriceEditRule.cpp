#include "WarePlugin/BatchEditer/PriceEditRule.h"

#include "WarePlugin/core/StringToDouble.h"

#include <QCoreApplication>

#include <limits>

namespace Zentrova {
namespace ware {

namespace {

using Wide = __int128;

QString PriceText(const char *text)
{
    return QCoreApplication::translate("PriceBatchEditPage", text);
}

// The formula's exact result as numerator over a positive denominator, in units.
struct Fraction
{
    Wide numerator;
    Wide denominator;
};

Fraction Combine(qint64 current, qint64 amount, PriceEditInput::Operation operation)
{
    switch (operation) {
    case PriceEditInput::Add:
        return {Wide(current) + amount, 100};
    case PriceEditInput::Subtract:
        return {Wide(current) - amount, 100};
    case PriceEditInput::Multiply:
        return {Wide(current) * amount, 10000};
    case PriceEditInput::Divide:
        break;
    }
    if (amount == 0)
        return {0, 1};
    return amount > 0 ? Fraction{current, amount} : Fraction{-Wide(current), -Wide(amount)};
}

// Integer division truncates toward zero and leaves a remainder with the
// numerator's sign, as the whole part and fraction of the exact value.
Wide RoundToUnits(const Fraction &y, PriceEditInput::Rounding rounding)
{
    const Wide whole = y.numerator / y.denominator;
    const Wide rest = y.numerator % y.denominator;
    switch (rounding) {
    case PriceEditInput::Carry:
        return y.numerator > 0 && rest != 0 ? whole + 1 : whole;
    case PriceEditInput::RoundHalfUp:
        return 2 * rest >= y.denominator ? whole + 1 : whole;
    case PriceEditInput::Truncate:
        break;
    }
    return whole;
}

bool IsNumber(const QString &text)
{
    bool ok = false;
    StringToDouble(text, &ok);
    return ok && !text.isEmpty();
}

} // namespace

double PriceEditRule::Apply(const PriceEditInput &input, const QVariant &oldValue)
{
    if (input.newPrice)
        return StringToDouble(input.priceText);
    const qint64 amount = ToHundredths(QVariant(StringToDouble(input.amountText)));
    return double(Formula(ToHundredths(oldValue), amount, input.operation, input.rounding));
}

bool PriceEditRule::Check(const PriceEditInput &input, QString &errorMsg)
{
    if (input.newPrice && !IsNumber(input.priceText))
        errorMsg = PriceText("提示：请输入新价格！");
    else if (input.newPrice && !(StringToDouble(input.priceText) > 0))
        errorMsg = PriceText("提示：新价格必须大于0！");
    else if (!input.newPrice && !IsNumber(input.amountText))
        errorMsg = PriceText("提示：请输入计算数值！");
    else
        return true;
    return false;
}

qint64 PriceEditRule::Formula(qint64 current, qint64 amount, PriceEditInput::Operation operation,
                              PriceEditInput::Rounding rounding)
{
    const Wide units = RoundToUnits(Combine(current, amount, operation), rounding);
    if (units < 0)
        return 0;
    return units > std::numeric_limits<qint64>::max() ? std::numeric_limits<qint64>::max() : qint64(units);
}

qint64 PriceEditRule::ToHundredths(const QVariant &value)
{
    // The bounds keep absurd input defined; no price comes near them.
    const qint64 wholeBound = 100000000000000LL;
    switch (value.userType()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return qBound(-wholeBound, value.toLongLong(), wholeBound) * 100;
    default:
        break;
    }
    const double units = value.userType() == QMetaType::Double ? value.toDouble() : StringToDouble(value.toString());
    // Prices are hundredths shown divided by 100: rounding takes back the
    // binary error of that division.
    const double bound = double(wholeBound) * 100;
    return qRound64(qBound(-bound, units * 100, bound));
}

} // namespace ware
} // namespace Zentrova
