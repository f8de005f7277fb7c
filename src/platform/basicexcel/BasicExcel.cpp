#include "platform/basicexcel/BasicExcel.h"

#include "platform/basicexcel/BiffContinuedData.h"
#include "platform/basicexcel/BiffRecords.h"
#include "platform/basicexcel/BiffSheetReader.h"
#include "platform/basicexcel/CompoundFile.h"

#include <QFile>
#include <QHash>

namespace Zentrova {
namespace excel {

namespace {

const quint8 kWorksheetKind = 0;

// The cells a record of the stream holds a value for.
qint64 ValuedCells(const BiffRecords &records)
{
    switch (records.Id()) {
    case kBiffNumber:
    case kBiffRk:
    case kBiffLabel:
    case kBiffLabelSst:
    case kBiffBoolErr:
    case kBiffFormula:
        return 1;
    case kBiffMulRk:
        return qMax(0, records.Size() - 6) / 6;
    default:
        return 0;
    }
}

} // namespace

// Read whole rather than mapped, so that a file cut short by another program
// meanwhile can only fail the load; but only once its first sector says it
// is a compound file. The workbook stream is then mostly its bytes as they
// lie, read in place.
bool BasicExcel::Load(const QString &path)
{
    Close();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > CompoundFile::kMaxFileSize
        || !CompoundFile::HasSignature(file.peek(CompoundFile::kHeaderBytes)))
        return false;
    CompoundFile container;
    QByteArray stream;
    if (!container.Open(file.readAll()) || !container.ReadStream(QStringLiteral("Workbook"), stream)
        || !ReadWorkbook(stream)) {
        Close();
        return false;
    }
    return true;
}

void BasicExcel::Close()
{
    m_sharedStrings.Clear();
    m_sheets.clear();
}

const BasicExcelWorksheet *BasicExcel::GetWorksheet(int index) const
{
    return index >= 0 && index < GetTotalWorkSheets() ? &m_sheets.at(size_t(index)) : nullptr;
}

// The globals say where the sheets and the shared strings lie; a walk over
// every record then counts the cells of each part and marks the strings they
// name, before anything is held.
bool BasicExcel::ReadWorkbook(const QByteArray &stream)
{
    BiffRecords records(stream);
    QVector<quint32> sheetOffsets;
    qint64 sharedAt = -1;
    QHash<qint64, qint64> cellsByPart;
    if (!ReadGlobals(records, sheetOffsets, sharedAt) || !MarkCells(stream, cellsByPart)
        || (sharedAt >= 0 && !m_sharedStrings.Read(stream, sharedAt)))
        return false;
    BiffSheetReader reader(stream, m_sharedStrings);
    m_sheets.resize(size_t(sheetOffsets.size()));
    for (int i = 0; i < sheetOffsets.size(); ++i) {
        m_sheets.at(size_t(i)).Reserve(cellsByPart.value(sheetOffsets.at(i)));
        if (!reader.Read(sheetOffsets.at(i), m_sheets.at(size_t(i))))
            return false;
    }
    return true;
}

// Texts are UTF-16 or Latin-1 in BIFF8 whatever the CODEPAGE record says, so
// only the sheets, the shared strings and the encryption marker matter here.
bool BasicExcel::ReadGlobals(BiffRecords &records, QVector<quint32> &sheetOffsets, qint64 &sharedAt)
{
    if (!records.Next() || records.Id() != kBiffBof || records.U16(0) != kBiff8Version
        || records.U16(2) != kBiffGlobalsPart)
        return false;
    while (records.Next()) {
        switch (records.Id()) {
        case kBiffEof:
            return true;
        case kBiffFilePass:
            return false;
        case kBiffBoundSheet:
            if (records.Size() < 8)
                return false;
            // One sheet named by many records is read once.
            if (quint8(records.Data()[5]) == kWorksheetKind && !sheetOffsets.contains(records.U32(0)))
                sheetOffsets.append(records.U32(0));
            break;
        case kBiffSst:
            sharedAt = records.Offset();
            if (!m_sharedStrings.Open(records))
                return false;
            break;
        default:
            break;
        }
    }
    return false;
}

// Each part of the stream opens with a BOF record; cells of the parts nested
// in it count as its own.
bool BasicExcel::MarkCells(const QByteArray &stream, QHash<qint64, qint64> &cellsByPart)
{
    BiffRecords records(stream);
    qint64 cells = 0;
    qint64 part = 0;
    qint64 partCells = 0;
    int depth = 0;
    while (records.Next()) {
        if (records.Id() == kBiffBof && depth++ == 0) {
            cellsByPart[part] += partCells;
            part = records.Offset();
            partCells = 0;
        } else if (records.Id() == kBiffEof && depth > 0) {
            --depth;
        }
        partCells += ValuedCells(records);
        if (records.Id() == kBiffLabelSst && records.Size() >= 10)
            m_sharedStrings.Want(records.U32(6));
    }
    cellsByPart[part] += partCells;
    for (const qint64 counted : qAsConst(cellsByPart))
        cells += counted;
    return cells <= kMaxCells;
}

} // namespace excel
} // namespace Zentrova
