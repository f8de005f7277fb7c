#pragma once

#include "TradePlugin/table/TradeCellText.h"
#include "TradePlugin/table/TradeRow.h"

#include <QMap>
#include <QPair>
#include <QVector>

namespace Zentrova {
namespace trade {

// The order table's column filters: a row passes when, in every filtered
// column, the text its cell shows contains the filter text, letter case aside.
class TradeRowFilter
{
public:
    explicit TradeRowFilter(const TradeCellText &texts);

    // Column -> text; empty texts set no condition. True when the new
    // conditions only narrow the old ones, so that no hidden row can pass.
    bool SetTexts(const QMap<int, QString> &texts);
    bool IsEmpty() const { return m_conditions.isEmpty(); }
    bool Matches(TradeRow &row) const;
    // Lowers ahead the columns merchants type into most: the order id and the
    // consignee's name, texts of the order alone.
    void Prepare(TradeRow &row) const;

private:
    bool Narrows(const QVector<QPair<int, QString>> &conditions) const;
    const QString &Lowered(TradeRow &row, int column) const;

    const TradeCellText &m_texts;
    QVector<QPair<int, QString>> m_conditions;
};

} // namespace trade
} // namespace Zentrova
