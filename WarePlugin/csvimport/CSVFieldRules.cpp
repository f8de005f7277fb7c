/*
 * Checks and tidies single cell values for the importers. The pattern functions hand out shared
 * expressions, compiled on first use, and the check functions combine them with a numeric
 * conversion where the form alone does not settle the value. Some checks rewrite the value they
 * are given, so callers go on with the changed text.
 */
#include "WarePlugin/csvimport/CSVFieldRules.h"

#include <QCoreApplication>
#include <QDate>
#include <QRegularExpression>

namespace Zentrova {
namespace ware {

namespace {

// What a spreadsheet leaves in a cell besides the text.
const QRegularExpression &ControlCharacters()
{
    static const QRegularExpression controls(QStringLiteral("[\\v\\f\\r\\t\\n]"));
    return controls;
}

} // namespace

const QRegularExpression &PricePattern()
{
    // Both parts are optional, so an empty value and "." fit too; IsPositiveDecimal drops them
    // because they do not convert to a number above 0. "12.50" fits, "012" and "1.234" do not.
    static const QRegularExpression pattern(QStringLiteral("^(([1-9][0-9]{0,8})|0)?(\\.[0-9]{0,2})?$"));
    return pattern;
}

const QRegularExpression &WeightPattern()
{
    // Up to four digits before the point and three after it, so at most 9999.999.
    static const QRegularExpression pattern(QStringLiteral("^(([1-9][0-9]{0,3})|0)?(\\.[0-9]{0,3})?$"));
    return pattern;
}

const QRegularExpression &StockPattern()
{
    static const QRegularExpression pattern(QStringLiteral("^[1-9][0-9]{0,8}$"));
    return pattern;
}

const QRegularExpression &PackagePattern()
{
    static const QRegularExpression pattern(QStringLiteral("^([1-9][0-9]{0,4})$"));
    return pattern;
}

const QRegularExpression &CountPattern()
{
    // The length is open, so a fitting value may still be too large for an integer type.
    static const QRegularExpression pattern(QStringLiteral("^[1-9][0-9]*$"));
    return pattern;
}

const QRegularExpression &WareIdPattern()
{
    static const QRegularExpression pattern(QStringLiteral("^[1-9][0-9]{9,18}$"));
    return pattern;
}

const QRegularExpression &FormatPattern()
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9]+开$"));
    return pattern;
}

const QRegularExpression &IsbnPattern()
{
    static const QRegularExpression pattern(QStringLiteral("^[a-zA-Z0-9]{8,13}$"));
    return pattern;
}

bool CheckTitleValue(const QString &title, QString &value, QString &error)
{
    // Tested on a copy: the value keeps its control characters, and they count towards the limit
    // below. An empty title returns false without touching error.
    if (QString(value).remove(ControlCharacters()).trimmed().isEmpty())
        return false;
    if (value.size() > kMaxTitleChars) {
        // A title of 50 characters keeps its first 45 and still returns true, so a caller learns
        // of the cut only from error.
        value.truncate(kMaxTitleChars);
        error = QCoreApplication::translate("CSVFieldRules", "%1不能超过45个字符！").arg(title);
    }
    return true;
}

bool TitleContainsAny(const QString &title, const QStringList &words)
{
    for (const QString &word : words) {
        if (title.contains(word))
            return true;
    }
    return false;
}

bool MatchesPattern(const QString &value, const QRegularExpression &pattern)
{
    return pattern.match(value).hasMatch();
}

bool IsPositiveDecimal(const QString &value, const QRegularExpression &pattern)
{
    return MatchesPattern(value, pattern) && value.toDouble() > 0;
}

bool IsPositiveInteger(const QString &value, const QRegularExpression &pattern)
{
    return MatchesPattern(value, pattern) && value.toLongLong() > 0;
}

QString InvalidFieldText(const QString &title)
{
    return QCoreApplication::translate("CSVFieldRules", "%1字段的值无效！").arg(title);
}

bool CheckCleanTitle(const QString &title, QString &value, QString &error)
{
    value = value.trimmed().remove(ControlCharacters());
    // The cut falls on a copy, so a title that is too long stays whole in value. Its text in error
    // is what turns the result to false; error must therefore be empty on entry, as nothing here
    // clears it.
    QString cut = value;
    return CheckTitleValue(title, cut, error) && error.isEmpty();
}

bool IsWareIdText(const QString &value)
{
    bool fits = false;
    // Nineteen digits can exceed 9223372036854775807: 9999999999999999999 fits the pattern but not
    // the type.
    value.toLongLong(&fits);
    return fits && MatchesPattern(value, WareIdPattern());
}

bool NormaliseDate(QString &value)
{
    // Parsed from a copy, so a date such as "2013/2/30" is refused with value unchanged.
    const QDate date = QDate::fromString(QString(value).replace(QLatin1Char('/'), QLatin1Char('-')),
                                         QStringLiteral("yyyy-M-d"));
    if (!date.isValid())
        return false;
    value = date.toString(QStringLiteral("yyyy-MM-dd"));
    return true;
}

} // namespace ware
} // namespace Zentrova
