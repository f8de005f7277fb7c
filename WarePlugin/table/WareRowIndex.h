#pragma once

#include "WarePlugin/table/WareRow.h"

#include <QMultiHash>
#include <QVector>

namespace Zentrova {
namespace ware {

// Finds the rows of a goods item without walking the table: rows are the
// same item when both goods numbers are positive and equal, or, when either
// is not positive, when both client ids are non-empty and equal.
class WareRowIndex
{
public:
    void Add(WareRow *row);
    // A row must leave before its numbers change and come back afterwards.
    void Remove(WareRow *row);
    void Clear();
    QVector<WareRow *> Matches(const WARE_LIST_STRUCT &ware) const;

private:
    QMultiHash<qint64, WareRow *> m_byWareId;
    QMultiHash<QString, WareRow *> m_byClientId;
};

} // namespace ware
} // namespace Zentrova
