#include "platform/basicexcel/BasicExcelWorksheet.h"

#include <algorithm>

namespace Zentrova {
namespace excel {

namespace {

bool KeyBefore(const BasicExcelCell &a, const BasicExcelCell &b)
{
    return a.Key() < b.Key();
}

} // namespace

// A cell that is not at its place in the index: searched among all.
const BasicExcelCell *BasicExcelWorksheet::Search(int row, int col) const
{
    static const BasicExcelCell empty{};
    if (row < 0 || col < 0 || row >= m_rows || col >= m_cols)
        return nullptr;
    const quint32 key = BasicExcelCell::KeyOf(row, col);
    const auto found = std::lower_bound(m_cells.begin(), m_cells.end(), key,
                                        [](const BasicExcelCell &cell, quint32 k) { return cell.Key() < k; });
    return found != m_cells.end() && found->Key() == key ? &*found : &empty;
}

bool BasicExcelWorksheet::Extend(qint64 rows, qint64 cols)
{
    if (rows < 0 || cols < 0 || rows > kMaxRows || cols > kMaxCols)
        return false;
    m_rows = int(qMax<qint64>(m_rows, rows));
    m_cols = int(qMax<qint64>(m_cols, cols));
    return true;
}

bool BasicExcelWorksheet::AddBlanks(qint64 row, qint64 firstCol, qint64 lastCol)
{
    if (lastCol < firstCol || !Extend(row + 1, lastCol + 1))
        return false;
    m_written += lastCol - firstCol + 1;
    return true;
}

// Files list each place once, row by row, as a rule: the walk that indexes
// the rows finds them in order. Sorting and keeping the last of a place are
// for the others.
void BasicExcelWorksheet::Finish()
{
    if (IndexRows())
        return;
    if (!std::is_sorted(m_cells.begin(), m_cells.end(), KeyBefore))
        std::stable_sort(m_cells.begin(), m_cells.end(), KeyBefore);
    // Keeps the last of each run of equal places.
    auto last = m_cells.begin();
    for (auto it = m_cells.begin() + 1; it != m_cells.end(); ++it) {
        if (it->Key() != last->Key())
            ++last;
        if (last != it)
            *last = std::move(*it);
    }
    m_cells.erase(last + 1, m_cells.end());
    IndexRows();
}

// Where each written row's cells begin, so that a look-up finds a sheet
// written row after row at once; false, with no index, when a cell is not
// after the one before it. The index takes at most one entry a cell.
bool BasicExcelWorksheet::IndexRows()
{
    m_rowStarts.clear();
    m_writtenRows = 0;
    if (m_cells.empty())
        return true;
    m_rowStarts.reserve(qMin(size_t(m_rows), m_cells.size()) + 1);
    const BasicExcelCell *cells = m_cells.data();
    // No row is this far.
    quint32 lastRow = ~0u;
    for (size_t at = 0; at < m_cells.size(); ++at) {
        if (at > 0 && cells[at].Key() <= cells[at - 1].Key()) {
            m_rowStarts.clear();
            return false;
        }
        const quint32 row = cells[at].Key() >> 8;
        if (row != lastRow)
            m_rowStarts.push_back(quint32(at));
        lastRow = row;
    }
    m_writtenRows = m_rowStarts.size();
    m_rowStarts.push_back(quint32(m_cells.size()));
    return true;
}

} // namespace excel
} // namespace Zentrova
