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

// A cell that is not at its column's place in its row: searched in the row.
const BasicExcelCell *BasicExcelWorksheet::SearchRow(size_t first, size_t last, quint32 key) const
{
    static const BasicExcelCell empty{};
    const auto end = m_cells.begin() + last;
    const auto found = std::lower_bound(m_cells.begin() + first, end, key,
                                        [](const BasicExcelCell &cell, quint32 k) { return cell.Key() < k; });
    return found != end && found->Key() == key ? &*found : &empty;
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

const BiffString *BasicExcelWorksheet::KeepText(const BiffString &text)
{
    m_texts.push_back(text);
    return &m_texts.back();
}

// Files list each place once, row by row, as a rule; sorting and keeping
// the last of a place are for the others.
void BasicExcelWorksheet::Finish()
{
    const auto placeNotAfter = [](const BasicExcelCell &a, const BasicExcelCell &b) { return a.Key() >= b.Key(); };
    if (std::adjacent_find(m_cells.begin(), m_cells.end(), placeNotAfter) == m_cells.end()) {
        IndexRows();
        return;
    }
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

// Where each row's cells begin, so that a look-up searches one row only.
void BasicExcelWorksheet::IndexRows()
{
    m_rowStarts.assign(size_t(m_rows) + 1, 0);
    size_t at = 0;
    for (int row = 0; row <= m_rows; ++row) {
        while (at < m_cells.size() && (m_cells[at].Key() >> 8) < quint32(row))
            ++at;
        m_rowStarts[size_t(row)] = quint32(at);
    }
}

} // namespace excel
} // namespace Zentrova
