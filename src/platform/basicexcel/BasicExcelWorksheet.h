#pragma once

#include "platform/basicexcel/BasicExcelCell.h"

#include <deque>
#include <vector>

namespace Zentrova {
namespace excel {

// The cells of one worksheet, as the workbook read them. Its extent covers
// what the sheet's DIMENSIONS record announced and every cell the file holds.
class BasicExcelWorksheet
{
public:
    static constexpr int kMaxRows = 65536;
    static constexpr int kMaxCols = 256;

    int GetTotalRows() const { return m_rows; }
    int GetTotalCols() const { return m_cols; }
    // The places the file's records wrote, blank ones included: what the
    // sheet holds, where its extent may only be announced.
    qint64 GetWrittenCells() const { return m_written; }
    // The cell at (row, col), both counted from 0; null outside the extent.
    // A place inside it that the file wrote nothing for (Excel writes no
    // record for a blank cell) answers an empty cell.
    // Inline, as a reader asks for every cell: a row written from its first
    // column on without a gap holds each cell at its column's place.
    const BasicExcelCell *Cell(int row, int col) const
    {
        if (row < 0 || col < 0 || row >= m_rows || col >= m_cols)
            return nullptr;
        const quint32 key = BasicExcelCell::KeyOf(row, col);
        const size_t first = m_rowStarts[size_t(row)];
        const size_t last = m_rowStarts[size_t(row) + 1];
        if (first + size_t(col) < last && m_cells[first + size_t(col)].Key() == key)
            return &m_cells[first + size_t(col)];
        return SearchRow(first, last, key);
    }

    // Building, for the reader: false when the extent passes the limits.
    // Room for the cells the reader counted in the sheet's records, so that
    // they are held once, in one piece.
    void Reserve(qint64 cells) { m_cells.reserve(size_t(cells)); }
    bool Extend(qint64 rows, qint64 cols);
    // Blank places a record wrote: they count as written.
    bool AddBlanks(qint64 row, qint64 firstCol, qint64 lastCol);
    bool Add(const BasicExcelCell &cell)
    {
        const int row = int(cell.Key() >> 8);
        const int col = int(cell.Key() & 0xFF);
        if ((row >= m_rows || col >= m_cols) && !Extend(row + 1, col + 1))
            return false;
        m_cells.push_back(cell);
        ++m_written;
        return true;
    }
    // Keeps a text of the sheet's own (not a shared string) for its cells.
    const BiffString *KeepText(const BiffString &text);
    // Orders the cells for look-up; of two cells at one place the later wins.
    void Finish();

private:
    const BasicExcelCell *SearchRow(size_t first, size_t last, quint32 key) const;
    void IndexRows();

    std::vector<BasicExcelCell> m_cells;
    std::vector<quint32> m_rowStarts;
    // A deque keeps its elements in place as it grows.
    std::deque<BiffString> m_texts;
    int m_rows = 0;
    int m_cols = 0;
    qint64 m_written = 0;
};

} // namespace excel
} // namespace Zentrova
