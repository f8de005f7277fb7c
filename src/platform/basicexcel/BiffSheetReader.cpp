/*
 * Turns the records of one worksheet part of a workbook stream into cells. Read() checks the
 * sheet's BOF and hands each record before its EOF to ReadRecord(), which picks a reader by id;
 * cell values end up in Put(), which places them in the sheet. Cells only point to their texts, so
 * the shared strings must be read beforehand, and they and the caller's deque must outlive the
 * sheet. A reader that returns false ends the sheet, and Finish() runs only once the EOF is
 * reached.
 */
#include "platform/basicexcel/BiffSheetReader.h"

#include "platform/basicexcel/BiffContinuedData.h"

#include <cstring>

namespace Zentrova {
namespace excel {

namespace {

// Records that may stand between a formula and the STRING record with its text.
const quint16 kSharedFormula = 0x04BC;
const quint16 kArrayFormula = 0x0221;
const quint16 kTableFormula = 0x0236;

// The kinds of a formula's non-numeric result, marked by 0xFFFF in its last two bytes.
const quint8 kFormulaText = 0;
const quint8 kFormulaBoolean = 1;
const quint8 kFormulaEmptyText = 3;
const BiffString kEmptyText;

} // namespace

BiffSheetReader::BiffSheetReader(const QByteArray &stream, const BiffSharedStrings &sharedStrings,
                                 std::deque<BiffString> &texts)
    : m_records(stream)
    , m_sharedStrings(sharedStrings)
    , m_texts(texts)
{
}

bool BiffSheetReader::Read(qint64 offset, BasicExcelWorksheet &sheet)
{
    m_sheet = &sheet;
    m_records.Seek(offset);
    if (!m_records.Next() || m_records.Id() != kBiffBof || m_records.U16(0) != kBiff8Version
        || m_records.U16(2) != kBiffWorksheetPart)
        return false;
    while (m_records.Next()) {
        if (m_records.Id() == kBiffEof) {
            sheet.Finish();
            return true;
        }
        if (!ReadRecord())
            return false;
    }
    // The records ran out before an EOF: the sheet is refused, though cells may already have been
    // added.
    return false;
}

bool BiffSheetReader::ReadRecord()
{
    switch (m_records.Id()) {
    case kBiffDimensions:
        return ReadDimensions();
    case kBiffNumber:
        return ReadNumber();
    case kBiffRk:
        return ReadRk();
    case kBiffMulRk:
        return ReadMulRk();
    case kBiffLabelSst:
        return ReadLabelSst();
    case kBiffLabel:
        return ReadLabel();
    case kBiffBoolErr:
        return ReadBoolErr();
    case kBiffBlank:
    case kBiffMulBlank:
        return ReadBlanks();
    case kBiffFormula:
        return ReadFormula();
    case kBiffBof:
        return SkipSubstream();
    default:
        return true;
    }
}

// A chart or other part embedded in the sheet, up to its own EOF.
bool BiffSheetReader::SkipSubstream()
{
    // The BOF that led here is already open. Without the count, the EOF of an embedded part would
    // pass for the sheet's own.
    int depth = 1;
    while (m_records.Next()) {
        if (m_records.Id() == kBiffBof)
            ++depth;
        else if (m_records.Id() == kBiffEof && --depth == 0)
            return true;
    }
    return false;
}

bool BiffSheetReader::Put(quint16 row, quint16 col, BasicExcelCell &cell)
{
    // Checked before the cast to eight bits, which would turn column 256 into column 0.
    if (col >= BasicExcelWorksheet::kMaxCols)
        return false;
    cell.SetPlace(row, quint8(col));
    return m_sheet->Add(cell);
}

const BiffString *BiffSheetReader::KeepText(BiffString &text)
{
    // Adding at the end of a deque leaves its other elements where they are, so pointers held by
    // earlier cells stay valid.
    m_texts.push_back(std::move(text));
    return &m_texts.back();
}

bool BiffSheetReader::ReadDimensions()
{
    return m_records.Size() >= 14 && m_sheet->Extend(m_records.U32(4), m_records.U16(10));
}

bool BiffSheetReader::ReadNumber()
{
    if (m_records.Size() < 14)
        return false;
    BasicExcelCell cell;
    cell.SetDouble(m_records.F64(6));
    return Put(m_records.U16(0), m_records.U16(2), cell);
}

// A 30-bit integer or the upper 30 bits of a double, either perhaps in hundredths.
double BiffSheetReader::RkValue(quint32 rk, bool &whole)
{
    // Bit 0 marks hundredths and bit 1 an integer. 4939 is 1234 * 4 + 3, so it gives 1234 / 100 =
    // 12.34; 10 is 2 * 4 + 2 and gives the whole number 2. The signed shift keeps negative
    // integers negative.
    const bool hundredths = rk & 1;
    double value;
    if (rk & 2) {
        value = double(qint32(rk) >> 2);
    } else {
        const quint64 bits = quint64(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    whole = (rk & 2) && !hundredths;
    return hundredths ? value / 100.0 : value;
}

bool BiffSheetReader::ReadRk()
{
    if (m_records.Size() < 10)
        return false;
    bool whole = false;
    const double value = RkValue(m_records.U32(6), whole);
    BasicExcelCell cell;
    whole ? cell.SetInteger(int(value)) : cell.SetDouble(value);
    return Put(m_records.U16(0), m_records.U16(2), cell);
}

bool BiffSheetReader::ReadMulRk()
{
    // Row, first and last column take 6 bytes, and each cell 6 more: a format, then its RK value.
    // A record of 18 bytes holds 2 cells, with values at 6 and 12.
    const int count = (m_records.Size() - 6) / 6;
    if (m_records.Size() < 12)
        return false;
    const quint16 row = m_records.U16(0);
    const quint16 first = m_records.U16(2);
    for (int i = 0; i < count; ++i) {
        bool whole = false;
        const double value = RkValue(m_records.U32(6 + 6 * i), whole);
        BasicExcelCell cell;
        whole ? cell.SetInteger(int(value)) : cell.SetDouble(value);
        if (!Put(row, quint16(first + i), cell))
            return false;
    }
    return true;
}

bool BiffSheetReader::ReadLabelSst()
{
    // At() answers null for an index outside the table or one not marked before the table was
    // read; either refuses the sheet.
    const BiffString *text = m_records.Size() >= 10 ? m_sharedStrings.At(m_records.U32(6)) : nullptr;
    if (!text)
        return false;
    BasicExcelCell cell;
    cell.SetText(text);
    return Put(m_records.U16(0), m_records.U16(2), cell);
}

bool BiffSheetReader::ReadLabel()
{
    if (m_records.Size() < 9)
        return false;
    // Taken now, as reading the text may move m_records on to a CONTINUE record.
    const quint16 row = m_records.U16(0);
    const quint16 col = m_records.U16(2);
    BiffString text;
    if (!BiffContinuedData(m_records, 6).ReadString(text))
        return false;
    BasicExcelCell cell;
    cell.SetText(KeepText(text));
    return Put(row, col, cell);
}

// A boolean reads as the integer 0 or 1; an error value as an empty cell.
bool BiffSheetReader::ReadBoolErr()
{
    if (m_records.Size() < 8)
        return false;
    BasicExcelCell cell;
    // Byte 7 tells an error value from a boolean, and byte 6 holds the value.
    if (m_records.Data()[7] == 0)
        cell.SetInteger(m_records.Data()[6] != 0);
    return Put(m_records.U16(0), m_records.U16(2), cell);
}

// A MULBLANK holds one format per place it names: the places are counted by
// those, and a last column that claims more refuses the sheet.
bool BiffSheetReader::ReadBlanks()
{
    if (m_records.Size() < 6)
        return false;
    const quint16 first = m_records.U16(2);
    if (m_records.Id() == kBiffBlank)
        return m_sheet->AddBlanks(m_records.U16(0), first, first);
    const int places = (m_records.Size() - 6) / 2;
    const qint64 last = m_records.U16(m_records.Size() - 2);
    // With 12 bytes there are (12 - 6) / 2 = 3 places, so a first column of 4 needs a last column
    // of 6.
    return places > 0 && last == first + places - 1 && m_sheet->AddBlanks(m_records.U16(0), first, last);
}

bool BiffSheetReader::ReadFormula()
{
    if (m_records.Size() < 20)
        return false;
    const quint16 row = m_records.U16(0);
    const quint16 col = m_records.U16(2);
    BasicExcelCell cell;
    // A double with 0xFFFF on top is a NaN, so the mark does not collide with an ordinary number.
    if (m_records.U16(12) != 0xFFFF) {
        cell.SetDouble(m_records.F64(6));
    } else {
        // A kind not matched below, such as an error, leaves the cell UNDEFINED, and it is still
        // added as a formula.
        const quint8 kind = quint8(m_records.Data()[6]);
        if (kind == kFormulaBoolean)
            cell.SetInteger(m_records.Data()[8] != 0);
        else if (kind == kFormulaEmptyText)
            cell.SetText(&kEmptyText);
        else if (kind == kFormulaText && !ReadFormulaText(cell))
            return false;
    }
    // Must follow the setters: it moves the type they set into the result type, and a later setter
    // would wipe the FORMULA type.
    cell.MakeFormula();
    return Put(row, col, cell);
}

// A text result follows its formula in a STRING record, perhaps after the
// formula's shared or array part.
bool BiffSheetReader::ReadFormulaText(BasicExcelCell &cell)
{
    for (;;) {
        // Only peeked at, so that a record of another kind is not used up here.
        const quint16 next = m_records.PeekId();
        if (next != kSharedFormula && next != kArrayFormula && next != kTableFormula)
            break;
        if (!m_records.Next())
            return false;
    }
    if (m_records.PeekId() != kBiffString || !m_records.Next())
        return false;
    BiffString text;
    if (!BiffContinuedData(m_records).ReadString(text))
        return false;
    cell.SetText(KeepText(text));
    return true;
}

} // namespace excel
} // namespace Zentrova
