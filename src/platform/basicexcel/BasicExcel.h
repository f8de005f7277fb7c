#pragma once

#include "platform/basicexcel/BasicExcelWorksheet.h"
#include "platform/basicexcel/BiffSharedStrings.h"

#include <QString>
#include <QVector>

#include <deque>
#include <vector>

namespace Zentrova {
namespace excel {

class BiffRecords;

// An Excel 97 (BIFF8) workbook read from its file: the "Workbook" stream of
// the compound file, its shared strings and every worksheet's cells. An
// encrypted workbook is refused: its records cannot be read without the
// password. What the workbook holds grows with the cells that hold a value
// and the texts it holds, never with a count or an extent a record claims;
// one of more cells than kMaxCells or more sheets than kMaxSheets is refused
// before any is held.
class BasicExcel
{
public:
    // Reads the whole workbook; false for a file that is missing, too large,
    // encrypted or malformed, and then the workbook is empty.
    bool Load(const QString &path);
    void Close();

    int GetTotalWorkSheets() const { return int(m_sheets.size()); }
    // The worksheet at index, counted from 0 in the workbook's order; null
    // outside.
    const BasicExcelWorksheet *GetWorksheet(int index) const;

    static constexpr qint64 kMaxCells = qint64(BasicExcelWorksheet::kMaxRows) * 16;
    static constexpr int kMaxSheets = 4096;

private:
    bool ReadWorkbook(const QByteArray &stream);
    bool ReadGlobals(BiffRecords &records, QVector<quint32> &sheetOffsets, qint64 &sharedAt);
    bool MarkCells(const QByteArray &stream, const QVector<quint32> &sheetOffsets, QVector<qint64> &sheetCells);
    static bool SheetCells(const QVector<quint32> &parts, const QVector<qint64> &partCells,
                           const QVector<quint32> &sheetOffsets, QVector<qint64> &sheetCells);

    BiffSharedStrings m_sharedStrings;
    // The texts of the sheets' own cells, which the cells point to.
    std::deque<BiffString> m_texts;
    std::vector<BasicExcelWorksheet> m_sheets;
};

} // namespace excel
} // namespace Zentrova
