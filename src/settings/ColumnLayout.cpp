/*
 * Converts column layouts to and from the text kept in a setting, and moves visibility between a
 * layout and a map keyed by column number. Parsing skips incomplete records instead of failing, so
 * text that contains them gives a shorter layout.
 */
#include "settings/ColumnLayout.h"

#include <QStringList>

namespace zentrova {
namespace settings {

QVector<_tagColumnInfo> ParseColumnLayout(const QString &text)
{
    QVector<_tagColumnInfo> layout;
    // Empty text splits into one empty record, which is skipped below, leaving an empty layout.
    const QStringList records = text.split(QLatin1Char(';'));
    for (const QString &record : records) {
        const QStringList pieces = record.split(QLatin1Char(','));
        // Pieces that are no number read as 0; a record needs at least column and width.
        if (pieces.size() < 2)
            continue;
        // "3,120" gives a visible column, "3,120,0" a hidden one; a third piece other than 1 also
        // hides.
        const bool visible = pieces.size() < 3 || pieces.at(2).toInt() == 1;
        layout.append(_tagColumnInfo(pieces.at(0).toInt(), pieces.at(1).toInt(), visible));
    }
    return layout;
}

QString SerializeColumnLayout(const QVector<_tagColumnInfo> &layout)
{
    QStringList records;
    for (const _tagColumnInfo &info : layout) {
        records.append(QStringLiteral("%1,%2,%3")
                           .arg(info.column)
                           .arg(info.width)
                           .arg(info.visible ? 1 : 0));
    }
    return records.join(QLatin1Char(';'));
}

QHash<int, bool> ColumnVisibility(const QVector<_tagColumnInfo> &layout)
{
    // A column listed twice keeps its last visibility.
    QHash<int, bool> shown;
    for (const _tagColumnInfo &info : layout)
        shown.insert(info.column, info.visible);
    return shown;
}

void ApplyColumnChoices(QVector<_tagColumnInfo> &layout, const QHash<int, bool> &choices)
{
    for (_tagColumnInfo &info : layout)
        info.visible = choices.value(info.column, true);
}

} // namespace settings
} // namespace zentrova
