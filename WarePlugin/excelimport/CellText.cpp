#include "WarePlugin/excelimport/CellText.h"

#include "platform/basicexcel/BasicExcelCell.h"

#include <charconv>
#include <cmath>

namespace Zentrova {
namespace ware {

namespace {

const double kExactWholeLimit = 9007199254740992.0; // 2^53

// A number's few ASCII characters, copied one by one: the Latin-1
// conversion's set-up costs more than such a copy.
QString AsciiText(const char *begin, const char *end)
{
    QString text(int(end - begin), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char *at = begin; at != end; ++at)
        *out++ = QLatin1Char(*at);
    return text;
}

// std::to_chars gives the shortest text that reads back the same, without
// the locale machinery QString::number goes through for every cell.
QString WholeText(qint64 value)
{
    char digits[24];
    return AsciiText(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

QString NumberText(double value)
{
    if (std::fabs(value) < kExactWholeLimit && value == std::trunc(value))
        return WholeText(qint64(value));
    char digits[32];
    return AsciiText(digits, std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general).ptr);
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
