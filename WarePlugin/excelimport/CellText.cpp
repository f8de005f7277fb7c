#include "WarePlugin/excelimport/CellText.h"

#include "platform/basicexcel/BasicExcelCell.h"

#include <cmath>

namespace Zentrova {
namespace ware {

namespace {

const double kExactWholeLimit = 9007199254740992.0; // 2^53

QString NumberText(double value)
{
    if (std::fabs(value) < kExactWholeLimit && value == std::trunc(value))
        return QString::number(qint64(value));
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

} // namespace

void CellToText(const excel::BasicExcelCell *cell, QString &text)
{
    using excel::BasicExcelCell;
    text.clear();
    if (!cell)
        return;
    switch (cell->ResultType()) {
    case BasicExcelCell::INT:
        text = QString::number(cell->GetInteger());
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
        break;
    }
}

} // namespace ware
} // namespace Zentrova
