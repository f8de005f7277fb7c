/*
 * Turns filter texts into lower-cased conditions and tests rows against them. SetTexts stores the
 * usable conditions and reports whether they merely tighten the former ones. Matches gets each
 * cell text through LoweredText, which stores it in the row, so a const filter still changes the
 * rows it tests.
 */
#include "WarePlugin/table/WareRowFilter.h"

namespace Zentrova {
namespace ware {

namespace {

bool StillRequired(const QPair<int, QString> &old, const QVector<QPair<int, QString>> &conditions)
{
    for (const QPair<int, QString> &condition : conditions) {
        if (condition.first == old.first && condition.second.contains(old.second))
            return true;
    }
    return false;
}

} // namespace

WareRowFilter::WareRowFilter(const WareCellText &texts)
    : m_texts(texts)
{
}

bool WareRowFilter::SetTexts(const QMultiMap<int, QString> &texts)
{
    QVector<QPair<int, QString>> conditions;
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
        if (!it.value().isEmpty() && it.key() >= 0 && it.key() < kWareColumnCount)
            conditions << qMakePair(it.key(), it.value().toLower());
    }
    // Going from "ab" to "abc" in one column narrows; going back, or clearing the column, does
    // not. With no former conditions the answer is true.
    bool narrows = true;
    for (const QPair<int, QString> &old : qAsConst(m_conditions))
        narrows = narrows && StillRequired(old, conditions);
    m_conditions = conditions;
    return narrows;
}

bool WareRowFilter::IsEmpty() const
{
    return m_conditions.isEmpty();
}

bool WareRowFilter::Matches(WareRow &row) const
{
    for (const QPair<int, QString> &condition : m_conditions) {
        if (!LoweredText(row, condition.first).contains(condition.second))
            return false;
    }
    return true;
}

void WareRowFilter::Prepare(WareRow &row) const
{
    for (int column : {kColumnTemplateName, kColumnTitle, kColumnItemNum, kColumnErrorMsg})
        LoweredText(row, column);
}

// Lower-cased once per column until the row changes: typing in a filter
// walks every row on each key.
const QString &WareRowFilter::LoweredText(WareRow &row, int column) const
{
    // The bit, not the text, tells whether the cell was computed, since a cell text may be empty.
    if (!row.lowered.test(column)) {
        row.loweredTexts[column] = m_texts.Text(row.ware, column).toLower();
        row.lowered.set(column);
    }
    return row.loweredTexts[column];
}

} // namespace ware
} // namespace Zentrova
