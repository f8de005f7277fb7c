#include "TradePlugin/table/TradeRowFilter.h"

#include "TradePlugin/table/TableInfo.h"

#include <algorithm>

namespace Zentrova {
namespace trade {

TradeRowFilter::TradeRowFilter(const TradeCellText &texts)
    : m_texts(texts)
{
}

bool TradeRowFilter::SetTexts(const QMap<int, QString> &texts)
{
    QVector<QPair<int, QString>> conditions;
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
        if (!it.value().isEmpty())
            conditions << qMakePair(it.key(), it.value().toLower());
    }
    const bool narrows = Narrows(conditions);
    m_conditions = conditions;
    return narrows;
}

bool TradeRowFilter::Matches(TradeRow &row) const
{
    return std::all_of(m_conditions.cbegin(), m_conditions.cend(), [&](const QPair<int, QString> &condition) {
        return Lowered(row, condition.first).contains(condition.second);
    });
}

void TradeRowFilter::Prepare(TradeRow &row) const
{
    for (int column : {kColumnOrderId, kColumnFullname})
        Lowered(row, column);
}

// Every old condition is still there, or a longer text in its column holds it.
bool TradeRowFilter::Narrows(const QVector<QPair<int, QString>> &conditions) const
{
    return std::all_of(m_conditions.cbegin(), m_conditions.cend(), [&](const QPair<int, QString> &old) {
        return std::any_of(conditions.cbegin(), conditions.cend(), [&](const QPair<int, QString> &condition) {
            return condition.first == old.first && condition.second.contains(old.second);
        });
    });
}

// Lowered once per row and column: typing in a filter walks every row on
// each key.
const QString &TradeRowFilter::Lowered(TradeRow &row, int column) const
{
    for (const QPair<int, QString> &text : qAsConst(row.lowered)) {
        if (text.first == column)
            return text.second;
    }
    row.lowered.append(qMakePair(column, m_texts.Text(row.order, column).toLower()));
    return row.lowered.last().second;
}

} // namespace trade
} // namespace Zentrova
