#include "WarePlugin/excelimport/CellText.h"

#include "platform/basicexcel/BasicExcelCell.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Zentrova {
namespace ware {

namespace {

const double kExactWholeLimit = 9007199254740992.0; // 2^53
const double kFewDecimalsLimit = 1e6;
// Room enough for most cells' texts, so that a buffer once made serves on.
const int kBufferChars = 32;

// The cell's text is written into the caller's buffer when it has one of
// its own, which a loop over the cells keeps: a string per cell would cost an
// allocation and a free for every number. A text shares the workbook's
// string instead when there is no such buffer. A number's few ASCII
// characters are copied one by one, as the Latin-1 conversion's set-up costs
// more than such a copy.
bool HasRoom(const QString &text, int size)
{
    return text.isDetached() && text.capacity() >= size;
}

void PutLatin1(const char *begin, const char *end, QString &text)
{
    const int size = int(end - begin);
    if (!HasRoom(text, size))
        text = QString(qMax(size, kBufferChars), Qt::Uninitialized);
    text.resize(size);
    QChar *out = text.data();
    for (const char *at = begin; at != end; ++at)
        *out++ = QLatin1Char(*at);
}

void PutWide(const QString &wide, QString &text)
{
    if (!HasRoom(text, wide.size())) {
        text = wide;
        return;
    }
    text.resize(wide.size());
    std::copy(wide.constData(), wide.constData() + wide.size(), text.data());
}

// std::to_chars gives the shortest text that reads back the same, without
// the locale machinery QString::number goes through for every cell.
char *WholeDigits(qint64 value, char *digits, char *end)
{
    return std::to_chars(digits, end, value).ptr;
}

// A number of at most three decimals, prices above all, whose decimal text
// reads back as the very number: that text is the shortest one, for no text
// of fewer digits lies within a step of such a number. Below a million the
// general format writes it without an exponent. Written as whole
// thousandths, it costs a fraction of the general search. Null when the
// number is not such.
char *ThousandthsDigits(double value, char *digits, char *end)
{
    if (!(std::fabs(value) < kFewDecimalsLimit))
        return nullptr;
    const qint64 thousandths = std::llround(value * 1000);
    if (double(thousandths) / 1000 != value)
        return nullptr;
    const qint64 magnitude = std::abs(thousandths);
    char *at = digits;
    if (thousandths < 0)
        *at++ = '-';
    at = std::to_chars(at, end, magnitude / 1000).ptr;
    // Not a whole number, so some thousandths are left.
    int fraction = int(magnitude % 1000);
    *at++ = '.';
    for (int unit = 100; fraction != 0; unit /= 10) {
        *at++ = char('0' + fraction / unit);
        fraction %= unit;
    }
    return at;
}

void PutNumber(double value, QString &text)
{
    char digits[32];
    char *const limit = digits + sizeof digits;
    char *end = nullptr;
    if (std::fabs(value) < kExactWholeLimit && value == std::trunc(value))
        end = WholeDigits(qint64(value), digits, limit);
    else if (!(end = ThousandthsDigits(value, digits, limit)))
        end = std::to_chars(digits, limit, value, std::chars_format::general).ptr;
    PutLatin1(digits, end, text);
}

} // namespace

void CellToText(const excel::BasicExcelCell *cell, QString &text)
{
    using excel::BasicExcelCell;
    switch (cell ? cell->ResultType() : BasicExcelCell::UNDEFINED) {
    case BasicExcelCell::INT: {
        char digits[24];
        PutLatin1(digits, WholeDigits(cell->GetInteger(), digits, digits + sizeof digits), text);
        break;
    }
    case BasicExcelCell::DOUBLE:
        PutNumber(cell->GetDouble(), text);
        break;
    case BasicExcelCell::STRING:
    case BasicExcelCell::WSTRING:
        PutWide(cell->GetWString(), text);
        break;
    default:
        text.clear();
        break;
    }
}

QString KeptCellText(const excel::BasicExcelCell *cell, QString &buffer)
{
    using excel::BasicExcelCell;
    CellToText(cell, buffer);
    const int type = cell ? cell->ResultType() : BasicExcelCell::UNDEFINED;
    if (type == BasicExcelCell::STRING || type == BasicExcelCell::WSTRING)
        return cell->GetWString();
    return buffer.isNull() ? QString() : QString(buffer.constData(), buffer.size());
}

} // namespace ware
} // namespace Zentrova
