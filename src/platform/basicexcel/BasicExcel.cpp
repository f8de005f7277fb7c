#include "platform/basicexcel/BasicExcel.h"

#include "platform/basicexcel/BiffContinuedData.h"
#include "platform/basicexcel/BiffRecords.h"
#include "platform/basicexcel/BiffSheetReader.h"
#include "platform/basicexcel/CompoundFile.h"

#include <QFile>

namespace Zentrova {
namespace excel {

namespace {

const quint8 kWorksheetKind = 0;
// The least a shared string takes: its length and its option byte.
const int kLeastStringBytes = 3;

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
    m_sharedStrings.clear();
    m_sheets.clear();
}

const BasicExcelWorksheet *BasicExcel::GetWorksheet(int index) const
{
    return index >= 0 && index < GetTotalWorkSheets() ? &m_sheets.at(size_t(index)) : nullptr;
}

bool BasicExcel::ReadWorkbook(const QByteArray &stream)
{
    BiffRecords records(stream);
    QVector<quint32> sheetOffsets;
    if (!ReadGlobals(records, sheetOffsets))
        return false;
    BiffSheetReader reader(stream, m_sharedStrings);
    m_sheets.resize(size_t(sheetOffsets.size()));
    for (int i = 0; i < sheetOffsets.size(); ++i) {
        if (!reader.Read(sheetOffsets.at(i), m_sheets.at(size_t(i))))
            return false;
    }
    return true;
}

// Texts are UTF-16 or Latin-1 in BIFF8 whatever the CODEPAGE record says, so
// only the sheets, the shared strings and the encryption marker matter here.
bool BasicExcel::ReadGlobals(BiffRecords &records, QVector<quint32> &sheetOffsets)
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
            if (!ReadSharedStrings(records))
                return false;
            break;
        default:
            break;
        }
    }
    return false;
}

// The count the record announces is held against the bytes it has, so a
// large count in a small file reserves nothing.
bool BasicExcel::ReadSharedStrings(BiffRecords &records)
{
    if (records.Size() < 8)
        return false;
    const quint32 count = records.U32(4);
    BiffContinuedData data(records, 8);
    if (count > data.Remaining() / kLeastStringBytes)
        return false;
    m_sharedStrings.clear();
    m_sharedStrings.reserve(int(count));
    for (quint32 i = 0; i < count; ++i) {
        BiffString text;
        if (!data.ReadString(text))
            return false;
        m_sharedStrings.append(text);
    }
    return true;
}

} // namespace excel
} // namespace Zentrova
