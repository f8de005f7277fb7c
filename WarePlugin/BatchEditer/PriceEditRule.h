#pragma once

#include <QString>
#include <QVariant>

namespace Zentrova {
namespace ware {

// What the price page's controls hold.
struct PriceEditInput
{
    enum Operation { Add, Subtract, Multiply, Divide };
    enum Rounding { Carry, RoundHalfUp, Truncate };

    bool newPrice = true;
    QString priceText;
    Operation operation = Add;
    QString amountText;
    Rounding rounding = RoundHalfUp;
};

// The new price of an item: the typed price as it stands, or the current
// price and the amount in whole hundredths combined exactly, rounded to a
// whole unit by the chosen rule and never below 0 (1.10 times 100 is 110,
// not the 110.00000000000001 of binary arithmetic).
class PriceEditRule
{
public:
    // oldValue: the current price in currency units, a number or its text.
    static double Apply(const PriceEditInput &input, const QVariant &oldValue);
    // A field that is empty or holds no number (a lone point) is refused, and
    // so is a new price of 0: no goods sell for nothing.
    static bool Check(const PriceEditInput &input, QString &errorMsg);

    // Whole units from hundredths; a division by 0 gives 0.
    static qint64 Formula(qint64 current, qint64 amount, PriceEditInput::Operation operation,
                          PriceEditInput::Rounding rounding);
    static qint64 ToHundredths(const QVariant &value);
};

} // namespace ware
} // namespace Zentrova
