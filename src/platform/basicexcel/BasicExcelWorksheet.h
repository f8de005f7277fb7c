#pragma once

#include "platform/basicexcel/BasicExcelCell.h"

#include <vector>

namespace Zentrova {
namespace excel {

// The cells of one worksheet, as the workbook read them. Its extent covers
// what the sheet's DIMENSIONS record announced and every cell the file holds.
class BasicExcelWorksheet
{
public:
    static const int kMaxRows = 65536;
    static const int kMaxCols = 256;

    int GetTotalRows() const { return m_rows; }
    int GetTotalCols() const { return m_cols; }
    // The cell at (row, col), both counted from 0; null outside the extent.
    // A place inside it that the file wrote nothing for (Excel writes no
    // record for a blank cell) answers an empty cell.
    const BasicExcelCell *Cell(int row, int col) const;

    // Building, for the reader: false when the extent passes the limits.
    bool Extend(qint64 rows, qint64 cols);
    bool Add(const BasicExcelCell &cell);
    // Orders the cells for look-up; of two cells at one place the later wins.
    void Finish();

private:
    std::vector<BasicExcelCell> m_cells;
    int m_rows = 0;
    int m_cols = 0;
};

} // namespace excel
} // namespace Zentrova
