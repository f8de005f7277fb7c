#pragma once

#include "platform/basicexcel/BasicExcelWorksheet.h"
#include "platform/basicexcel/BiffRecords.h"
#include "platform/basicexcel/BiffSharedStrings.h"

#include <deque>

namespace Zentrova {
namespace excel {

// Reads the cell records of one worksheet's part of the workbook stream, from
// its BOF to its EOF. Anything malformed (a record shorter than its kind, a
// shared string that is not there, a column past the limit, no EOF) refuses
// the sheet. Texts of the sheets' own (not shared strings) are kept in the
// workbook's texts, which must outlive the sheets.
class BiffSheetReader
{
public:
    BiffSheetReader(const QByteArray &stream, const BiffSharedStrings &sharedStrings, std::deque<BiffString> &texts);

    bool Read(qint64 offset, BasicExcelWorksheet &sheet);

private:
    bool ReadRecord();
    bool ReadDimensions();
    bool ReadNumber();
    bool ReadRk();
    bool ReadMulRk();
    bool ReadLabelSst();
    bool ReadLabel();
    bool ReadBoolErr();
    bool ReadBlanks();
    bool ReadFormula();
    bool ReadFormulaText(BasicExcelCell &cell);
    bool SkipSubstream();
    bool Put(quint16 row, quint16 col, BasicExcelCell &cell);
    const BiffString *KeepText(BiffString &text);
    static double RkValue(quint32 rk, bool &whole);

    BiffRecords m_records;
    const BiffSharedStrings &m_sharedStrings;
    // A deque keeps its elements in place as it grows.
    std::deque<BiffString> &m_texts;
    BasicExcelWorksheet *m_sheet = nullptr;
};

} // namespace excel
} // namespace Zentrova
