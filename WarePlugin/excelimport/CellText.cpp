#include "WarePlugin/excelimport/CellText.h"

#include "platform/basicexcel/BasicExcelCell.h"

#include <charconv>
#include <cmath>

namespace Zentrova {
namespace ware {

namespace {

const double kExactWholeLimit = 9007199254740992.0; // 2^53

// std::to_chars gives the shortest text that reads back the same, without
// the locale machinery QString::number goes through for every cell.
QString WholeText(qint64 value)
{
    char digits[24];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
    return QString::fromLatin1(digits, int(end.ptr - digits));
}

QString NumberText(double value)
{
    if (std::fabs(value) < kExactWholeLimit && value == std::trunc(value))
        return WholeText(qint64(value));
    char digits[32];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general);
    return QString::fromLatin1(digits, int(end.ptr - digits));
}

} // namespace

void CellToText(const excel::BasicExcelCell *cell, QString &text)
{
    using excel::BasicExcelCell;
    switch (cell ? cell->ResultType() : BasicExcelCell::UNDEFINED) {
    case BasicExcelCell::INT:
        text = WholeText(cell->GetInteger());
        break;
    case BasicExcelCell::DOUBLE:
        text = NumberText(cell->GetDouble());
        break;
    case BasicExcelCell::STRING:
        text = QString::fromLatin1(cell->GetString());
        break;
    case BasicExcelCell::WSTRING:
        text = cell->GetWString();
        break;
    default:
        text.clear();
        break;
    }
}

} // namespace ware
} // namespace Zentrova
