#pragma once

#include "platform/basicexcel/BasicExcelWorksheet.h"
#include "platform/basicexcel/BiffRecords.h"
#include "platform/basicexcel/BiffSharedStrings.h"

namespace Zentrova {
namespace excel {

// Reads the cell records of one worksheet's part of the workbook stream, from
// its BOF to its EOF. Anything malformed (a record shorter than its kind, a
// shared string that is not there, a column past the limit, no EOF) refuses
// the sheet.
class BiffSheetReader
{
public:
    BiffSheetReader(const QByteArray &stream, const BiffSharedStrings &sharedStrings);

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
    static double RkValue(quint32 rk, bool &whole);

    BiffRecords m_records;
    const BiffSharedStrings &m_sharedStrings;
    BasicExcelWorksheet *m_sheet = nullptr;
};

} // namespace excel
} // namespace Zentrova
