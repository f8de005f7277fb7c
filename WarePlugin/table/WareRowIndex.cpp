#include "WarePlugin/table/WareRowIndex.h"

namespace Zentrova {
namespace ware {

void WareRowIndex::Add(WareRow *row)
{
    if (row->ware.ware_id > 0)
        m_byWareId.insert(row->ware.ware_id, row);
    if (!row->ware.client_id.isEmpty())
        m_byClientId.insert(row->ware.client_id, row);
}

void WareRowIndex::Remove(WareRow *row)
{
    if (row->ware.ware_id > 0)
        m_byWareId.remove(row->ware.ware_id, row);
    if (!row->ware.client_id.isEmpty())
        m_byClientId.remove(row->ware.client_id, row);
}

void WareRowIndex::Clear()
{
    m_byWareId.clear();
    m_byClientId.clear();
}

QVector<WareRow *> WareRowIndex::Matches(const WARE_LIST_STRUCT &ware) const
{
    QVector<WareRow *> rows;
    if (ware.ware_id > 0)
        rows = m_byWareId.values(ware.ware_id).toVector();
    if (ware.client_id.isEmpty())
        return rows;
    for (WareRow *row : m_byClientId.values(ware.client_id)) {
        // Two positive numbers decide alone.
        if (ware.ware_id <= 0 || row->ware.ware_id <= 0)
            rows << row;
    }
    return rows;
}

} // namespace ware
} // namespace Zentrova
