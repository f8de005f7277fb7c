/*
 * Collects cells, merges and column widths in memory and writes them as a BIFF8 workbook. The
 * setters append cells to their sheet and keep each distinct text once, with cells holding its
 * index. Save builds a record stream for each sheet, the shared strings and the globals, joins
 * them, has CompoundFileWriter wrap the result and writes that to disk. Sorting and the removal of
 * overwritten cells wait until OrderedCells is called, so even the const Save may rearrange a
 * sheet's cells.
 */
#include "platform/basicexcel/WorkbookWriter.h"

#include "platform/basicexcel/BiffRecords.h"
#include "platform/basicexcel/CompoundFileWriter.h"

#include <QSaveFile>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace Zentrova {
namespace excel {

namespace {

const quint16 kBiffCodePage = 0x0042;
const quint16 kBiffWindow1 = 0x003D;
const quint16 kBiffFont = 0x0031;
const quint16 kBiffXf = 0x00E0;
const quint16 kBiffStyle = 0x0293;
const quint16 kBiffColInfo = 0x007D;
const quint16 kBiffMergedCells = 0x00E5;
const quint16 kBiffWindow2 = 0x023E;
// The most data one record carries; the shared strings go on in CONTINUE.
const int kMaxRecordData = 8224;
// With 8 bytes a range and a 2-byte count, 1026 ranges take 8210 bytes, within kMaxRecordData.
const int kMaxRangesPerRecord = 1026;
// Excel's 15 style formats come first; cells use the default cell format.
const int kStyleXfs = 15;
// An index into the format records that Globals writes, so it must stay equal to kStyleXfs.
const quint16 kCellXf = 15;

void Add16(QByteArray &out, quint16 value)
{
    uchar bytes[2];
    qToLittleEndian(value, bytes);
    out.append(reinterpret_cast<const char *>(bytes), 2);
}

void Add32(QByteArray &out, quint32 value)
{
    uchar bytes[4];
    qToLittleEndian(value, bytes);
    out.append(reinterpret_cast<const char *>(bytes), 4);
}

// The size field has 16 bits and leaves out these four bytes of head; callers keep the data within
// kMaxRecordData.
void AddRecordHead(QByteArray &out, quint16 id, int size)
{
    Add16(out, id);
    Add16(out, quint16(size));
}

void AddRecord(QByteArray &out, quint16 id, const QByteArray &data)
{
    AddRecordHead(out, id, data.size());
    out.append(data);
}

bool IsWide(const QString &text)
{
    // Characters up to 0xFF fit in one Latin-1 byte: "é" (0xE9) stays narrow, "€" (0x20AC) makes
    // the whole text wide. An empty text is narrow.
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > 0xFF; });
}

// A whole run at once: a call per character was most of a large workbook's
// shared strings.
void AddChars(QByteArray &out, const QString &text, int from, int count, bool wide)
{
    // The narrow form loses characters above 0xFF, so wide must come from IsWide on the whole
    // text.
    if (!wide) {
        out.append(text.midRef(from, count).toLatin1());
        return;
    }
    // The old size is taken before the resize and the data pointer after it, because growing may
    // move the buffer. A count of n characters takes 2 * n bytes.
    const int at = out.size();
    out.resize(at + 2 * count);
    qToLittleEndian<quint16>(text.utf16() + from, count, out.data() + at);
}

// A cell's text keeps at most the format's length: its count has 16 bits,
// and Excel opens no cell longer than 32 767.
int FittingLength(const QString &text)
{
    if (text.size() <= WorkbookWriter::kMaxTextLength)
        return text.size();
    const int length = WorkbookWriter::kMaxTextLength;
    // When the cut would fall between the halves of a surrogate pair, the first half is dropped
    // too and the text ends one unit earlier.
    return text.at(length - 1).isHighSurrogate() ? length - 1 : length;
}

// The characters of text from done that fit in room: a piece never ends
// between the halves of a surrogate pair, since readers decode each piece
// on its own.
int PieceLength(const QString &text, int done, int room)
{
    // With room for 5 units and a high surrogate as the fifth, the piece has 4. With room for just
    // that one unit it has 0, which tells the caller to begin a new part. A high surrogate that
    // ends the text is still taken, so the caller's loop always gets on.
    const int count = qMin(room, text.size() - done);
    if (count > 0 && done + count < text.size() && text.at(done + count - 1).isHighSurrogate())
        return count - 1;
    return count;
}

// A text with a one-byte length, as sheet and font names are stored.
void AddShortString(QByteArray &out, const QString &text)
{
    // The length byte counts characters, not bytes, so the text may have at most 255 of them.
    const bool wide = IsWide(text);
    out.append(char(text.size()));
    out.append(char(wide ? 1 : 0));
    AddChars(out, text, 0, text.size(), wide);
}

QByteArray Bof(quint16 part)
{
    // The same 16 bytes open the globals and each sheet; only part tells them apart.
    QByteArray data;
    Add16(data, kBiff8Version);
    Add16(data, part);
    Add16(data, 0x0DBB);
    Add16(data, 0x07CC);
    Add32(data, 0);
    Add32(data, 0x06);
    return data;
}

QByteArray Font()
{
    QByteArray data;
    Add16(data, 200);
    Add16(data, 0);
    Add16(data, 0x7FFF);
    Add16(data, 400);
    Add16(data, 0);
    data.append(QByteArray(4, '\0'));
    AddShortString(data, QStringLiteral("Arial"));
    return data;
}

QByteArray Xf(bool style)
{
    // Style and cell formats are both 20 bytes long and differ in two fields only.
    QByteArray data;
    Add16(data, 0);
    Add16(data, 0);
    Add16(data, style ? 0xFFF5 : 0x0001);
    data.append(char(0x20));
    data.append(char(0));
    data.append(char(0));
    data.append(char(style ? 0xF4 : 0x00));
    Add32(data, 0);
    Add32(data, 0);
    Add16(data, 0x20C0);
    return data;
}

} // namespace

// A negative count is raised to zero first, since as size_t it would ask for an enormous vector.
// Place then refuses every cell.
WorkbookWriter::WorkbookWriter(int sheets)
    : m_sheets(size_t(qMax(sheets, 0)))
{
}

// The gate that all setters pass before they index m_sheets or build a key; At itself checks
// nothing.
bool WorkbookWriter::Place(int sheet, int row, int col) const
{
    return sheet >= 0 && sheet < SheetCount() && row >= 0 && row < kMaxRows && col >= 0 && col < kMaxCols;
}

WorkbookWriter::Cell &WorkbookWriter::At(int sheet, int row, int col)
{
    Sheet &target = m_sheets[size_t(sheet)];
    // Row and column share one number, so that sorting by key gives row order and, within a row,
    // column order: row 2, column 3 is 2 * 256 + 3 = 515.
    const quint32 key = quint32(row) << 8 | quint32(col);
    // An equal key counts as out of order too, because the earlier write to that cell must then be
    // removed. Cells written in ascending order never need sorting.
    if (!target.cells.empty() && target.cells.back().first >= key)
        target.ordered = false;
    target.cells.emplace_back(key, Cell());
    // The reference holds only until the next cell is added to this sheet, as the vector may move
    // its elements.
    return target.cells.back().second;
}

// Each record in one piece: five small appends per cell took longer than
// the rest of the sheet.
void WorkbookWriter::AddCellRecord(QByteArray &out, quint32 key, const Cell &cell)
{
    // Four bytes of head, then row, column and format, then the value: 14 bytes for a text's
    // index, 18 for a number. The sizes in the head leave out the head itself.
    uchar record[18];
    qToLittleEndian<quint16>(cell.isText ? kBiffLabelSst : kBiffNumber, record);
    qToLittleEndian<quint16>(cell.isText ? 10 : 14, record + 2);
    qToLittleEndian<quint16>(quint16(key >> 8), record + 4);
    qToLittleEndian<quint16>(quint16(key & 0xFF), record + 6);
    qToLittleEndian<quint16>(kCellXf, record + 8);
    if (cell.isText) {
        qToLittleEndian<quint32>(cell.text, record + 10);
        out.append(reinterpret_cast<const char *>(record), 14);
        return;
    }
    // The double's bits are copied into an integer so that they can be put in little-endian order
    // like the other fields.
    quint64 bits;
    std::memcpy(&bits, &cell.number, sizeof bits);
    qToLittleEndian<quint64>(bits, record + 10);
    out.append(reinterpret_cast<const char *>(record), 18);
}

const std::vector<WorkbookWriter::KeyedCell> &WorkbookWriter::OrderedCells(const Sheet &sheet)
{
    if (sheet.ordered)
        return sheet.cells;
    std::vector<KeyedCell> &cells = sheet.cells;
    // The sort must be stable: cells with the same key stay in the order of their writes, and the
    // loop below relies on the last one being the newest.
    std::stable_sort(cells.begin(), cells.end(),
                     [](const KeyedCell &a, const KeyedCell &b) { return a.first < b.first; });
    // Of the writes to one cell, the last one counts.
    auto kept = cells.begin();
    // Keys 5, 5, 7 end as 5, 7: the second 5 overwrites the first, 7 moves up behind it, and the
    // rest is erased. There must be at least one cell; At marks a sheet unordered only when it
    // already holds one.
    for (auto it = cells.begin() + 1; it != cells.end(); ++it) {
        if (it->first != kept->first)
            ++kept;
        *kept = *it;
    }
    cells.erase(kept + 1, cells.end());
    sheet.ordered = true;
    return cells;
}

bool WorkbookWriter::SetText(int sheet, int row, int col, const QString &text)
{
    if (!Place(sheet, row, col))
        return false;
    const int length = FittingLength(text);
    // The text is cut before the lookup, so long texts that agree in the part kept share one
    // entry. A shortened text still counts as success.
    const quint32 index = length < text.size() ? StringIndex(text.left(length)) : StringIndex(text);
    Cell &cell = At(sheet, row, col);
    cell.isText = true;
    cell.text = index;
    return true;
}

// Returns the text's position in m_strings, adding it when it is new. Entries are not removed when
// a cell is overwritten, so the indices held by other cells stay right.
quint32 WorkbookWriter::StringIndex(const QString &text)
{
    auto found = m_stringIndex.constFind(text);
    if (found == m_stringIndex.constEnd()) {
        // A copy of its own: sharing the caller's text would write to the
        // caller's memory, which may be copy-on-write after a fork.
        const QString own(text.constData(), text.size());
        // The size before the append is the position the new text will get.
        found = m_stringIndex.insert(own, quint32(m_strings.size()));
        m_strings.append(own);
    }
    return found.value();
}

bool WorkbookWriter::SetNumber(int sheet, int row, int col, double value)
{
    if (!Place(sheet, row, col))
        return false;
    Cell &cell = At(sheet, row, col);
    cell.isText = false;
    cell.number = value;
    return true;
}

bool WorkbookWriter::Merge(int sheet, int row, int col, int rows, int cols)
{
    // Checking the first and last corner is enough for the whole range. Row 2, column 1 with 3
    // rows and 2 columns is stored as rows 2 to 4 and columns 1 to 2, both ends included.
    if (rows < 1 || cols < 1 || !Place(sheet, row, col) || !Place(sheet, row + rows - 1, col + cols - 1))
        return false;
    m_sheets[size_t(sheet)].merges.push_back(
        Range{quint16(row), quint16(row + rows - 1), quint16(col), quint16(col + cols - 1)});
    return true;
}

bool WorkbookWriter::SetColumnWidth(int sheet, int col, quint16 width)
{
    // Row 0 stands in for any row, as only the sheet and column matter. A second width for the
    // same column replaces the first.
    if (!Place(sheet, 0, col))
        return false;
    m_sheets[size_t(sheet)].widths[col] = width;
    return true;
}

// QSaveFile writes to a temporary file and replaces the target only on commit, so a failed or
// short write leaves an existing file as it was.
bool WorkbookWriter::Save(const QString &path) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = CompoundFileWriter::Build(WorkbookStream());
    return file.write(bytes) == bytes.size() && file.commit();
}

// The globals hold each sheet's offset, which depends on the globals' own
// size: written once to measure, once with the offsets.
QByteArray WorkbookWriter::WorkbookStream() const
{
    QVector<QByteArray> sheets;
    // The sheets are built before the globals because their sizes decide the offsets.
    for (int i = 0; i < SheetCount(); ++i)
        sheets.append(SheetStream(i));
    QByteArray sharedStrings;
    AppendSharedStrings(sharedStrings);
    QVector<quint32> offsets(SheetCount(), 0);
    // Offsets have a fixed four bytes, so the globals measured with zeros are as long as the final
    // ones. Globals of 1000 bytes and sheets of 300 and 500 give offsets 1000 and 1300, and a
    // total of 1800.
    quint32 at = quint32(Globals(offsets, sharedStrings).size());
    for (int i = 0; i < SheetCount(); ++i) {
        offsets[i] = at;
        at += quint32(sheets.at(i).size());
    }
    QByteArray stream = Globals(offsets, sharedStrings);
    stream.reserve(int(at));
    for (const QByteArray &sheet : sheets)
        stream.append(sheet);
    return stream;
}

QByteArray WorkbookWriter::Globals(const QVector<quint32> &sheetOffsets, const QByteArray &sharedStrings) const
{
    QByteArray out;
    AddRecord(out, kBiffBof, Bof(kBiffGlobalsPart));
    QByteArray codePage;
    Add16(codePage, 1200);
    AddRecord(out, kBiffCodePage, codePage);
    QByteArray window;
    for (quint16 value : {0, 0, 0x4000, 0x2000, 0x0038, 0, 0, 1, 0x0258})
        Add16(window, value);
    AddRecord(out, kBiffWindow1, window);
    // Font 4 does not exist in BIFF; four fonts fill 0 to 3.
    for (int i = 0; i < 4; ++i)
        AddRecord(out, kBiffFont, Font());
    // The order of these records is their numbering: the styles take 0 to 14, and the cell format
    // after them becomes kCellXf.
    for (int i = 0; i < kStyleXfs; ++i)
        AddRecord(out, kBiffXf, Xf(true));
    AddRecord(out, kBiffXf, Xf(false));
    QByteArray style;
    Add16(style, 0x8000);
    style.append(char(0));
    style.append(char(0xFF));
    AddRecord(out, kBiffStyle, style);
    for (int i = 0; i < sheetOffsets.size(); ++i) {
        QByteArray sheet;
        // Counted from the start of the workbook stream to the sheet's BOF record.
        Add32(sheet, sheetOffsets.at(i));
        Add16(sheet, 0);
        AddShortString(sheet, QStringLiteral("Sheet%1").arg(i + 1));
        AddRecord(out, kBiffBoundSheet, sheet);
    }
    // These bytes already carry their own record heads, so they are appended as they are.
    out.append(sharedStrings);
    AddRecord(out, kBiffEof, QByteArray());
    return out;
}

// A text's three-byte head never splits; its characters may, and the part
// in the CONTINUE record opens with the text's option byte again.
void WorkbookWriter::AppendSharedStrings(QByteArray &out) const
{
    // Counts cells that use a text, after OrderedCells has dropped overwritten ones. One text in
    // three cells makes 3 references but 1 string.
    quint32 references = 0;
    for (const Sheet &sheet : m_sheets) {
        for (const KeyedCell &cell : OrderedCells(sheet))
            references += cell.second.isText ? 1 : 0;
    }
    // Each part becomes the data of one record: the first the SST, the others its CONTINUE
    // records.
    QVector<QByteArray> parts(1);
    Add32(parts.last(), references);
    Add32(parts.last(), quint32(m_strings.size()));
    for (const QString &text : m_strings) {
        const bool wide = IsWide(text);
        const int charBytes = wide ? 2 : 1;
        // The head and at least one character must fit, otherwise the text starts in a new part.
        // That part opens with the head itself, without the extra option byte of a split text.
        if (parts.last().size() + 3 + charBytes > kMaxRecordData)
            parts.append(QByteArray());
        Add16(parts.last(), quint16(text.size()));
        parts.last().append(char(wide ? 1 : 0));
        int done = 0;
        while (done < text.size()) {
            // Room is counted in characters: 4 bytes left hold 4 narrow or 2 wide ones.
            const int count = PieceLength(text, done, (kMaxRecordData - parts.last().size()) / charBytes);
            // The part is full, or its last place would split a surrogate pair. After the option
            // byte the new part has 8223 bytes of room, enough for 4111 wide characters, so the
            // next pass moves on.
            if (count == 0) {
                parts.append(QByteArray(1, char(wide ? 1 : 0)));
                continue;
            }
            AddChars(parts.last(), text, done, count, wide);
            done += count;
        }
    }
    for (int i = 0; i < parts.size(); ++i)
        AddRecord(out, i == 0 ? kBiffSst : kBiffContinue, parts.at(i));
}

QByteArray WorkbookWriter::SheetStream(int index) const
{
    const Sheet &sheet = m_sheets.at(size_t(index));
    const std::vector<KeyedCell> &cells = OrderedCells(sheet);
    QByteArray out;
    AddRecord(out, kBiffBof, Bof(kBiffWorksheetPart));
    quint32 rows = 0;
    quint16 cols = 0;
    for (const KeyedCell &cell : cells) {
        // The sizes are one past the last used row and column: a last cell in row 9 gives 10. A
        // sheet without cells gives 0 for both.
        rows = qMax(rows, (cell.first >> 8) + 1);
        cols = qMax(cols, quint16((cell.first & 0xFF) + 1));
    }
    QByteArray dimensions;
    Add32(dimensions, 0);
    Add32(dimensions, rows);
    Add16(dimensions, 0);
    Add16(dimensions, cols);
    Add16(dimensions, 0);
    AddRecord(out, kBiffDimensions, dimensions);
    for (const auto &width : sheet.widths) {
        QByteArray info;
        // First and last column of the range are the same, so each width gets a record of its own.
        Add16(info, quint16(width.first));
        Add16(info, quint16(width.first));
        Add16(info, width.second);
        Add16(info, kCellXf);
        Add16(info, 0);
        Add16(info, 0);
        AddRecord(out, kBiffColInfo, info);
    }
    // Written straight into the stream: one record per cell.
    out.reserve(out.size() + int(cells.size()) * 18 + int(sheet.merges.size()) * 8 + 1024);
    for (const KeyedCell &cell : cells)
        AddCellRecord(out, cell.first, cell.second);
    // A sheet of 2000 merges is written as records of 1026 and 974 ranges; a sheet without merges
    // gets none.
    for (size_t first = 0; first < sheet.merges.size(); first += kMaxRangesPerRecord) {
        const size_t count = qMin(sheet.merges.size() - first, size_t(kMaxRangesPerRecord));
        QByteArray data;
        Add16(data, quint16(count));
        for (size_t i = first; i < first + count; ++i) {
            const Range &range = sheet.merges.at(i);
            for (quint16 value : {range.firstRow, range.lastRow, range.firstCol, range.lastCol})
                Add16(data, value);
        }
        AddRecord(out, kBiffMergedCells, data);
    }
    QByteArray window;
    Add16(window, index == 0 ? 0x06B6 : 0x00B6);
    for (quint16 value : {0, 0, 64, 0, 0, 0})
        Add16(window, value);
    Add32(window, 0);
    AddRecord(out, kBiffWindow2, window);
    // With its own BOF and EOF the sheet is complete in itself, and WorkbookStream can join the
    // sheets without changing them.
    AddRecord(out, kBiffEof, QByteArray());
    return out;
}

} // namespace excel
} // namespace Zentrova
