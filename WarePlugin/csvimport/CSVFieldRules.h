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

// The patterns of the goods columns, compiled once.
const QRegularExpression &PricePattern();
const QRegularExpression &WeightPattern();
const QRegularExpression &StockPattern();
const QRegularExpression &PackagePattern();
const QRegularExpression &CountPattern();

} // namespace ware
} // namespace Zentrova
