#include "platform/basicexcel/BasicExcel.h"

#include "platform/basicexcel/BiffContinuedData.h"
#include "platform/basicexcel/BiffRecords.h"
#include "platform/basicexcel/BiffSheetReader.h"
#include "platform/basicexcel/CompoundFile.h"

#include <QFile>
#include <QSet>

#include <algorithm>
#include <numeric>

namespace Zentrova {
namespace excel {

namespace {

const quint8 kWorksheetKind = 0;

// The place of the part at offset among the sorted parts; past them for
// one that is none.
int PartAt(const QVector<quint32> &parts, qint64 offset)
{
    const auto at = std::lower_bound(parts.cbegin(), parts.cend(), offset,
                                     [](quint32 part, qint64 o) { return part < o; });
    return at != parts.cend() && *at == offset ? int(at - parts.cbegin()) : parts.size();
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
    m_texts.clear();
}

const BasicExcelWorksheet *BasicExcel::GetWorksheet(int index) const
{
    return index >= 0 && index < GetTotalWorkSheets() ? &m_sheets.at(size_t(index)) : nullptr;
}

// The globals say where the sheets and the shared strings lie; a walk over
// every record then counts the cells of each sheet and marks the strings
// they name, before anything is held.
bool BasicExcel::ReadWorkbook(const QByteArray &stream)
{
    BiffRecords records(stream);
    QVector<quint32> sheetOffsets;
    qint64 sharedAt = -1;
    QVector<qint64> sheetCells;
    if (!ReadGlobals(records, sheetOffsets, sharedAt) || !MarkCells(stream, sheetOffsets, sheetCells)
        || (sharedAt >= 0 && !m_sharedStrings.Read(stream, sharedAt)))
        return false;
    BiffSheetReader reader(stream, m_sharedStrings, m_texts);
    m_sheets.resize(size_t(sheetOffsets.size()));
    for (int i = 0; i < sheetOffsets.size(); ++i) {
        m_sheets.at(size_t(i)).Reserve(sheetCells.at(i));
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
    QSet<quint32> named;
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
            if (quint8(records.Data()[5]) == kWorksheetKind && !named.contains(records.U32(0))) {
                if (sheetOffsets.size() == kMaxSheets)
                    return false;
                named.insert(records.U32(0));
                sheetOffsets.append(records.U32(0));
            }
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
// in it count as its own. Every part's cells count towards the limit; a
// sheet's are kept apart, in the order of sheetOffsets. One switch a record:
// the walk passes every cell of the workbook.
bool BasicExcel::MarkCells(const QByteArray &stream, const QVector<quint32> &sheetOffsets, QVector<qint64> &sheetCells)
{
    QVector<quint32> parts = sheetOffsets;
    std::sort(parts.begin(), parts.end());
    // Cells outside every sheet count in the last place.
    QVector<qint64> partCells(parts.size() + 1);
    int part = parts.size();
    qint64 counted = 0;
    int depth = 0;
    BiffRecords records(stream);
    while (records.Next()) {
        switch (records.Id()) {
        case kBiffBof:
            if (depth++ == 0) {
                partCells[part] += counted;
                counted = 0;
                part = PartAt(parts, records.Offset());
            }
            break;
        case kBiffEof:
            depth -= depth > 0;
            break;
        case kBiffLabelSst:
            ++counted;
            if (records.Size() >= 10)
                m_sharedStrings.Want(records.U32(6));
            break;
        case kBiffNumber:
        case kBiffRk:
        case kBiffLabel:
        case kBiffBoolErr:
        case kBiffFormula:
            ++counted;
            break;
        case kBiffMulRk:
            counted += qMax(0, records.Size() - 6) / 6;
            break;
        default:
            break;
        }
    }
    partCells[part] += counted;
    return SheetCells(parts, partCells, sheetOffsets, sheetCells);
}

// Each sheet's count, in the order of sheetOffsets; false when the whole
// workbook holds more cells than it may.
bool BasicExcel::SheetCells(const QVector<quint32> &parts, const QVector<qint64> &partCells,
                            const QVector<quint32> &sheetOffsets, QVector<qint64> &sheetCells)
{
    sheetCells.clear();
    for (const quint32 offset : sheetOffsets)
        sheetCells.append(partCells.at(PartAt(parts, offset)));
    return std::accumulate(partCells.cbegin(), partCells.cend(), qint64(0)) <= kMaxCells;
}

} // namespace excel
} // namespace Zentrova
