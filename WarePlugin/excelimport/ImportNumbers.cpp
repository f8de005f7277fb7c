#include "WarePlugin/excelimport/ImportNumbers.h"

#include <QRegularExpression>

namespace Zentrova {
namespace ware {

namespace {

const qint64 kMaxPriceUnits = 999999999;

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
