#pragma once

#include "platform/basicexcel/BasicExcelCell.h"

#include <vector>

namespace Zentrova {
namespace excel {

// The cells of one worksheet, as the workbook read them. Its extent covers
// what the sheet's DIMENSIONS record announced and every cell the file holds;
// what the sheet holds grows with its cells alone.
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
    // Inline, as a reader asks for every cell: when every row up to this one
    // holds a cell, the row's cells begin at its own place in the index, and
    // a row written from its first column on without a gap holds each cell at
    // its column's place.
    const BasicExcelCell *Cell(int row, int col) const
    {
        // A row that holds cells lies inside the extent.
        if (size_t(row) < m_writtenRows && col >= 0 && col < m_cols) {
            const size_t first = m_rowStarts[size_t(row)];
            if (first + size_t(col) < m_rowStarts[size_t(row) + 1]
                && m_cells[first + size_t(col)].Key() == BasicExcelCell::KeyOf(row, col))
                return &m_cells[first + size_t(col)];
        }
        return Search(row, col);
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
    // Orders the cells for look-up; of two cells at one place the later wins.
    void Finish();

private:
    // Null outside the extent; the cell at (row, col), or an empty one.
    const BasicExcelCell *Search(int row, int col) const;
    bool IndexRows();

    std::vector<BasicExcelCell> m_cells;
    // Where the cells of each row that holds any begin, and where the last
    // of them ends: the index grows with the cells, never with the extent.
    std::vector<quint32> m_rowStarts;
    size_t m_writtenRows = 0;
    int m_rows = 0;
    int m_cols = 0;
    qint64 m_written = 0;
};

} // namespace excel
} // namespace Zentrova
