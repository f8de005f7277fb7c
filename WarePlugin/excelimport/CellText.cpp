#include "WarePlugin/excelimport/CellText.h"

#include "platform/basicexcel/BasicExcelCell.h"

#include <charconv>
#include <cmath>

namespace Zentrova {
namespace ware {

namespace {

const double kExactWholeLimit = 9007199254740992.0; // 2^53
const double kFewDecimalsLimit = 1e6;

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

// A number of at most three decimals, prices above all, whose decimal text
// reads back as the very number: that text is the shortest one, for no text
// of fewer digits lies within a step of such a number. Below a million the
// general format writes it without an exponent. Written as whole
// thousandths, it costs a fraction of the general search.
bool ThousandthsText(double value, QString &text)
{
    if (!(std::fabs(value) < kFewDecimalsLimit))
        return false;
    const qint64 thousandths = std::llround(value * 1000);
    if (double(thousandths) / 1000 != value)
        return false;
    const qint64 magnitude = std::abs(thousandths);
    char digits[32];
    char *end = digits;
    if (thousandths < 0)
        *end++ = '-';
    end = std::to_chars(end, digits + sizeof digits, magnitude / 1000).ptr;
    // Not a whole number, so some thousandths are left.
    int fraction = int(magnitude % 1000);
    *end++ = '.';
    for (int unit = 100; fraction != 0; unit /= 10) {
        *end++ = char('0' + fraction / unit);
        fraction %= unit;
    }
    text = AsciiText(digits, end);
    return true;
}

QString NumberText(double value)
{
    if (std::fabs(value) < kExactWholeLimit && value == std::trunc(value))
        return WholeText(qint64(value));
    QString text;
    if (ThousandthsText(value, text))
        return text;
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
