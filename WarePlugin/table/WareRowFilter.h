#pragma once

#include "WarePlugin/table/WareCellText.h"
#include "WarePlugin/table/WareRow.h"

#include <QMap>
#include <QPair>
#include <QVector>

namespace Zentrova {
namespace ware {

// The goods table's column filters: a row passes when, in every filtered
// column, the text its cell shows contains the filter text, letter case aside.
class WareRowFilter
{
public:
    explicit WareRowFilter(const WareCellText &texts);

    // Empty texts place no condition. True when every condition of before
    // still holds under the new ones, so that only rows shown so far can pass.
    bool SetTexts(const QMultiMap<int, QString> &texts);
    bool IsEmpty() const;
    bool Matches(WareRow &row) const;
    // Lower-cases the row's stored texts (title, item number ...) ahead of
    // the first key, when the row is loaded or replaced.
    void Prepare(WareRow &row) const;

private:
    const QString &LoweredText(WareRow &row, int column) const;

    const WareCellText &m_texts;
    QVector<QPair<int, QString>> m_conditions;
};

} // namespace ware
} // namespace Zentrova
