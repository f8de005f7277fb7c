#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace Zentrova {
namespace ware {

// The value checks the goods importers share. Patterns are searched in the
// value, case-sensitive; they are anchored where the whole value must fit.

// A goods title: not empty once the control characters a spreadsheet leaves
// in a cell are removed; longer than kMaxTitleChars it is cut and accepted,
// with error saying so.
constexpr int kMaxTitleChars = 45;
bool CheckTitleValue(const QString &title, QString &value, QString &error);
bool TitleContainsAny(const QString &title, const QStringList &words);
bool MatchesPattern(const QString &value, const QRegularExpression &pattern);
// Fits pattern and is above 0 as a double (prices, weights).
bool IsPositiveDecimal(const QString &value, const QRegularExpression &pattern);
// Fits pattern and is above 0 as a 64-bit integer (stocks).
bool IsPositiveInteger(const QString &value, const QRegularExpression &pattern);
// "%1字段的值无效！" for title.
QString InvalidFieldText(const QString &title);

// The media kinds' title: cleaned of control characters, 1 to 45 of them;
// longer is refused, not cut.
bool CheckCleanTitle(const QString &title, QString &value, QString &error);
// Ten to nineteen digits that fit 64 bits.
bool IsWareIdText(const QString &value);
// "2013/5/1" and "2013-5-1" become "2013-05-01"; false for no such date.
bool NormaliseDate(QString &value);

// The patterns of the goods columns, compiled once.
const QRegularExpression &PricePattern();
const QRegularExpression &WeightPattern();
const QRegularExpression &StockPattern();
const QRegularExpression &PackagePattern();
const QRegularExpression &CountPattern();
const QRegularExpression &WareIdPattern();
const QRegularExpression &FormatPattern();
// An ISBN as the updates take it: 8 to 13 letters and digits.
const QRegularExpression &IsbnPattern();

} // namespace ware
} // namespace Zentrova
