#pragma once

#include <QString>

namespace Zentrova {
namespace excel {
class BasicExcelCell;
}

namespace ware {

// The text of one workbook cell: a whole number below 2^53 as its digits,
// any other number in the shortest form that reads back the same (a ten-digit
// id survives, 9999.999 stays 9999.999), compressed texts as Latin-1, a
// formula as its cached result, anything else empty.
void CellToText(const excel::BasicExcelCell *cell, QString &text);
// The same text for a reader that keeps every cell's: a text cell gives the
// workbook's string, shared however many cells name it; any other is written
// into buffer, which a loop keeps, and given at its own size.
QString KeptCellText(const excel::BasicExcelCell *cell, QString &buffer);

} // namespace ware
} // namespace Zentrova
