/*
 * Turns yuan into whole cents and back. CentsFromYuan sends strings and byte arrays to
 * DecimalTextCents, which works on the digits alone; other types, and text it refuses but Qt can
 * parse, go through NumberCents as a double.
 */
#include "TradePlugin/core/MoneyCents.h"

#include <QString>

#include <cmath>

namespace Zentrova {
namespace trade {

namespace {

// Amounts past this many yuan digits are no order's and would overflow cents.
constexpr int kMaxYuanDigits = 15;
constexpr double kMaxYuan = 1e15;

bool AllDigits(const QStringRef &text)
{
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// "[+-]digits[.digits]" with digits on at least one side of the point.
bool DecimalTextCents(const QString &text, qint64 &cents)
{
    const bool negative = text.startsWith(QLatin1Char('-'));
    const int start = negative || text.startsWith(QLatin1Char('+')) ? 1 : 0;
    const int point = text.indexOf(QLatin1Char('.'), start);
    const QStringRef whole = text.midRef(start, point < 0 ? -1 : point - start);
    const QStringRef fraction = point < 0 ? QStringRef() : text.midRef(point + 1);
    if ((whole.isEmpty() && fraction.isEmpty()) || whole.size() > kMaxYuanDigits || !AllDigits(whole)
        || !AllDigits(fraction))
        return false;
    // Padded to three digits: two are the cents, the third decides the rounding. "1.005" gives
    // "005", so 100 + 0 cents, then one more for the 5: 101. ".5" gives "500", 50 cents.
    const QString digits = (fraction.left(3).toString() + QStringLiteral("000")).left(3);
    qint64 value = whole.toLongLong() * 100 + digits.leftRef(2).toLongLong();
    if (digits.at(2) >= QLatin1Char('5'))
        ++value;
    // The sign comes last, so rounding goes away from zero: "-1.005" gives -101.
    cents = negative ? -value : value;
    return true;
}

qint64 NumberCents(double yuan)
{
    // Below the limit the product stays under 1e17, which qint64 holds.
    if (!std::isfinite(yuan) || std::fabs(yuan) >= kMaxYuan)
        return 0;
    return std::llround(yuan * 100.0);
}

} // namespace

qint64 CentsFromYuan(const QVariant &value)
{
    if (value.userType() != QMetaType::QString && value.userType() != QMetaType::QByteArray)
        return NumberCents(value.toDouble());
    const QString text = value.toString().trimmed();
    qint64 cents = 0;
    if (DecimalTextCents(text, cents))
        return cents;
    // Exponent forms still read as numbers; anything else is no amount.
    bool ok = false;
    // "1e2" gets here and gives 10000 cents.
    const double yuan = text.toDouble(&ok);
    return ok ? NumberCents(yuan) : 0;
}

float YuanFromCents(qint64 cents)
{
    return float(double(cents) / 100.0);
}

QString YuanText(qint64 cents)
{
    return QString::number(cents / 100.0, 'f', 2);
}

} // namespace trade
} // namespace Zentrova
