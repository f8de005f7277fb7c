#include "WarePlugin/excelimport/ImportNumbers.h"

#include <QRegularExpression>

namespace Zentrova {
namespace ware {

namespace {

const qint64 kMaxPriceUnits = 999999999;
// Nine digits never pass kMaxPriceUnits.
const int kPlainUnitDigits = 9;
const int kMaxDecimals = 2;

// Reads digits from at up to end, at most limit of them.
int ReadDigits(const QChar *&at, const QChar *end, int limit, qint64 &value)
{
    int digits = 0;
    for (; at != end && digits <= limit && at->unicode() >= '0' && at->unicode() <= '9'; ++at, ++digits)
        value = value * 10 + (at->unicode() - '0');
    return digits;
}

// "12", "12.5" or "12.50", as nearly every price cell is, read without the
// expression whose match cost an import more than the rest of the cell's
// conversion; false sends the text to the expression.
bool ReadPlainPrice(const QString &text, qint64 &cents)
{
    const QChar *at = text.constData();
    const QChar *end = at + text.size();
    qint64 units = 0;
    const int unitDigits = ReadDigits(at, end, kPlainUnitDigits, units);
    if (unitDigits == 0 || unitDigits > kPlainUnitDigits)
        return false;
    qint64 fraction = 0;
    int decimals = 0;
    if (at != end && *at == QLatin1Char('.')) {
        ++at;
        decimals = ReadDigits(at, end, kMaxDecimals, fraction);
        if (decimals == 0 || decimals > kMaxDecimals)
            return false;
    }
    if (at != end)
        return false;
    cents = units * 100 + (decimals == 1 ? fraction * 10 : fraction);
    return true;
}

} // namespace

bool WholeNumberIn(const QString &text, qint64 low, qint64 high, qint64 &value)
{
    bool ok = false;
    const qint64 read = text.toLongLong(&ok);
    if (!ok || read < low || read > high)
        return false;
    value = read;
    return true;
}

bool ReadPriceInCents(const QString &text, qint64 &cents)
{
    if (ReadPlainPrice(text, cents))
        return true;
    static const QRegularExpression price(QStringLiteral("^\\s*\\+?(\\d+)(?:\\.(\\d{1,2}))?\\s*$"));
    const QRegularExpressionMatch match = price.match(text);
    qint64 units = 0;
    if (!match.hasMatch() || !WholeNumberIn(match.captured(1), 0, kMaxPriceUnits, units))
        return false;
    cents = units * 100 + match.captured(2).leftJustified(2, QLatin1Char('0')).toLongLong();
    return true;
}

qint64 PriceInCents(const QString &text)
{
    qint64 cents = 0;
    return ReadPriceInCents(text, cents) ? cents : 0;
}

} // namespace ware
} // namespace Zentrova
