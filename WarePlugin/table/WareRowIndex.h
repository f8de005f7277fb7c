#pragma once

#include "WarePlugin/table/WareRow.h"

#include <QMultiHash>
#include <QVector>

#include <vector>

namespace Zentrova {
namespace ware {

// Finds the rows of a goods item without walking the table: rows are the
// same item when both goods numbers are positive and equal, or, when either
// is not positive, when both client ids are non-empty and equal.
// An index built elsewhere joins whole, as a part of its own: a list read in
// blocks is indexed by the reading thread, not by the thread that shows it.
class WareRowIndex
{
public:
    void Add(WareRow *row);
    // other's rows join this index; other is left empty.
    void Join(WareRowIndex &&other);
    // A row must leave before its numbers change and come back afterwards.
    void Remove(WareRow *row);
    void Clear();
    QVector<WareRow *> Matches(const WARE_LIST_STRUCT &ware) const;

private:
    struct Part
    {
        QMultiHash<qint64, WareRow *> byWareId;
        QMultiHash<QString, WareRow *> byClientId;
    };

    std::vector<Part> m_parts;
};

} // namespace ware
} // namespace Zentrova
