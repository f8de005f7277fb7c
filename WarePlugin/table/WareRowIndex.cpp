/*
 * Keeps rows findable by goods number and by client id, in one or more parts that are searched in
 * turn. Add fills the last part and Join appends whole parts without rehashing them. The index
 * holds bare pointers, so a row must be removed before it is freed.
 */
#include "WarePlugin/table/WareRowIndex.h"

#include <iterator>

namespace Zentrova {
namespace ware {

void WareRowIndex::Add(WareRow *row)
{
    if (m_parts.empty())
        m_parts.emplace_back();
    Part &part = m_parts.back();
    if (row->ware.ware_id > 0)
        part.byWareId.insert(row->ware.ware_id, row);
    if (!row->ware.client_id.isEmpty())
        part.byClientId.insert(row->ware.client_id, row);
}

void WareRowIndex::Join(WareRowIndex &&other)
{
    m_parts.insert(m_parts.end(), std::make_move_iterator(other.m_parts.begin()),
                   std::make_move_iterator(other.m_parts.end()));
    other.m_parts.clear();
}

void WareRowIndex::Remove(WareRow *row)
{
    for (Part &part : m_parts) {
        // Both removals run before the test, so neither hash keeps the row; a row added once lies
        // in one part, which ends the search.
        const bool byId = row->ware.ware_id > 0 && part.byWareId.remove(row->ware.ware_id, row) > 0;
        const bool byClientId = !row->ware.client_id.isEmpty() && part.byClientId.remove(row->ware.client_id, row) > 0;
        if (byId || byClientId)
            return;
    }
}

void WareRowIndex::Clear()
{
    m_parts.clear();
}

QVector<WareRow *> WareRowIndex::Matches(const WARE_LIST_STRUCT &ware) const
{
    QVector<WareRow *> rows;
    for (const Part &part : m_parts) {
        if (ware.ware_id > 0) {
            for (auto it = part.byWareId.find(ware.ware_id); it != part.byWareId.end() && it.key() == ware.ware_id; ++it)
                rows << it.value();
        }
        if (ware.client_id.isEmpty())
            continue;
        // Numbers 5 and 7 with the same client id do not match, but 0 and 7 do.
        for (auto it = part.byClientId.find(ware.client_id);
             it != part.byClientId.end() && it.key() == ware.client_id; ++it) {
            // Two positive numbers decide alone.
            if (ware.ware_id <= 0 || it.value()->ware.ware_id <= 0)
                rows << it.value();
        }
    }
    return rows;
}

} // namespace ware
} // namespace Zentrova
