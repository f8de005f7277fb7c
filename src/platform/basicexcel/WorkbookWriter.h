#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVector>

#include <map>
#include <utility>
#include <vector>

namespace Zentrova {
namespace excel {

// Writes an Excel 97 (BIFF8) workbook: texts through the shared string
// table, numbers, vertical and horizontal merges and column widths, kept in
// memory until Save. Places outside the format's 65 536 rows by 256 columns
// are refused; a text longer than a cell holds is cut to fit.
class WorkbookWriter
{
public:
    static constexpr int kMaxRows = 65536;
    static constexpr int kMaxCols = 256;
    // UTF-16 code units; a surrogate pair is never cut in two.
    static constexpr int kMaxTextLength = 32767;

    // Sheets are named "Sheet1", "Sheet2", ...
    explicit WorkbookWriter(int sheets);

    int SheetCount() const { return int(m_sheets.size()); }
    bool SetText(int sheet, int row, int col, const QString &text);
    bool SetNumber(int sheet, int row, int col, double value);
    // rows by cols cells from (row, col); the value stays in its first cell.
    bool Merge(int sheet, int row, int col, int rows, int cols);
    // width in 1/256 of a character.
    bool SetColumnWidth(int sheet, int col, quint16 width);
    // Writes the whole file in one go: a file of that name is replaced only
    // by a complete workbook.
    bool Save(const QString &path) const;
    // The workbook stream as Save packs it.
    QByteArray WorkbookStream() const;

private:
    struct Cell
    {
        bool isText = false;
        quint32 text = 0;
        double number = 0.0;
    };
    struct Range
    {
        quint16 firstRow, lastRow, firstCol, lastCol;
    };
    using KeyedCell = std::pair<quint32, Cell>;
    struct Sheet
    {
        // In the order written, one entry per write: a tree of a node per
        // cell cost more than the rest of the workbook. Put in order, with
        // the latest write of each cell kept, before they are read.
        mutable std::vector<KeyedCell> cells;
        mutable bool ordered = true;
        std::vector<Range> merges;
        std::map<int, quint16> widths;
    };

    bool Place(int sheet, int row, int col) const;
    Cell &At(int sheet, int row, int col);
    // The shared string of text, added when new.
    quint32 StringIndex(const QString &text);
    static const std::vector<KeyedCell> &OrderedCells(const Sheet &sheet);
    static void AddCellRecord(QByteArray &out, quint32 key, const Cell &cell);
    QByteArray Globals(const QVector<quint32> &sheetOffsets, const QByteArray &sharedStrings) const;
    void AppendSharedStrings(QByteArray &out) const;
    QByteArray SheetStream(int index) const;

    std::vector<Sheet> m_sheets;
    QVector<QString> m_strings;
    QHash<QString, quint32> m_stringIndex;
};

} // namespace excel
} // namespace Zentrova
