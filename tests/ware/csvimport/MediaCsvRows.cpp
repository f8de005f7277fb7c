/*
 * Builds media CSV text for import tests and checks what came of it. ChangedColumns() adapts a
 * base row, and MediaCsvText() turns it into a file's text. ImportLogBody() and FirstUnsentItem()
 * reduce a log and a sent JSON map to strings that are easy to compare.
 */
#include "ware/csvimport/MediaCsvRows.h"

#include <QStringList>

#include <algorithm>

namespace Zentrova {
namespace test {

namespace {

// Doubles inner quotes, so a"b becomes "a""b". The copy is needed because replace() changes the
// string in place.
QString Quoted(const QString &field)
{
    return QLatin1Char('"') + QString(field).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

} // namespace

// The row is taken by value, so the caller's base row stays unchanged. Changes apply in order, and
// a later line for the same title wins.
MediaColumns ChangedColumns(MediaColumns row, const QString &changes)
{
    for (const QString &change : changes.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (change.startsWith(QLatin1Char('-'))) {
            row.erase(std::remove_if(row.begin(), row.end(), [&](const auto &c) { return c.first == change.mid(1); }),
                      row.end());
            continue;
        }
        // Splits at the first equals sign, so a=b=c sets column a to b=c, and a= keeps the column
        // with an empty value.
        const int equals = change.indexOf(QLatin1Char('='));
        const QString title = change.left(equals);
        auto it = std::find_if(row.begin(), row.end(), [&](const auto &c) { return c.first == title; });
        if (it == row.end())
            row << qMakePair(title, change.mid(equals + 1));
        else
            it->second = change.mid(equals + 1);
    }
    return row;
}

QString MediaCsvText(const MediaColumns &row, int copies)
{
    QStringList titles, values;
    for (const auto &column : row) {
        titles << Quoted(column.first);
        values << Quoted(column.second);
    }
    QString text = titles.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    // Zero copies leave the title record alone.
    for (int i = 0; i < copies; ++i)
        text += values.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    return text;
}

QString ImportLogBody(const QString &log)
{
    QStringList lines;
    for (const QString &line : log.split(QLatin1Char('\n'))) {
        // Trimming also removes the carriage return that splitting at the line feed leaves behind.
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
    }
    // Drops the first and last non-blank lines by position: of five lines, the middle three
    // remain.
    return lines.mid(1, lines.size() - 2).join(QLatin1Char('\n'));
}

QString FirstUnsentItem(const QVariantMap &json, const QStringList &items)
{
    for (const QString &item : items) {
        const bool absent = item.startsWith(QLatin1Char('-'));
        const QString key = absent ? item.mid(1) : item.section(QLatin1Char('='), 0, 0);
        // Values are compared as text, so a number 5 under key n matches the item n=5.
        const QString sent = key + QLatin1Char('=') + json.value(key).toString();
        if (absent ? json.contains(key) : sent != item)
            return item + QStringLiteral(" (sent: ") + (json.contains(key) ? sent : QStringLiteral("none")) + ')';
    }
    return QString();
}

} // namespace test
} // namespace Zentrova
