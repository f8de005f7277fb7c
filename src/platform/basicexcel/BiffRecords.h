#pragma once

#include <QByteArray>
#include <QtEndian>

namespace Zentrova {
namespace excel {

// BIFF8 record ids the reader knows.
enum BiffRecordId : quint16 {
    kBiffFormula = 0x0006,
    kBiffEof = 0x000A,
    kBiffFilePass = 0x002F,
    kBiffContinue = 0x003C,
    kBiffBoundSheet = 0x0085,
    kBiffMulRk = 0x00BD,
    kBiffMulBlank = 0x00BE,
    kBiffSst = 0x00FC,
    kBiffLabelSst = 0x00FD,
    kBiffDimensions = 0x0200,
    kBiffBlank = 0x0201,
    kBiffNumber = 0x0203,
    kBiffLabel = 0x0204,
    kBiffBoolErr = 0x0205,
    kBiffString = 0x0207,
    kBiffRk = 0x027E,
    kBiffBof = 0x0809
};

// What a BOF record says: the BIFF8 version, and the kind of part it opens.
const quint16 kBiff8Version = 0x0600;
const quint16 kBiffGlobalsPart = 0x0005;
const quint16 kBiffWorksheetPart = 0x0010;

// Walks the records of a workbook stream: a two-byte id, a two-byte length
// and that many bytes. A record that runs past the stream ends the walk and
// marks the stream as cut short.
class BiffRecords
{
public:
    explicit BiffRecords(const QByteArray &stream);

    void Seek(qint64 offset);
    // Steps to the next record; false at the end of the stream. Inline, as
    // every cell of a sheet passes through it twice.
    bool Next()
    {
        if (m_next < 0 || m_next + 4 > m_stream.size()) {
            m_cutShort = m_next != m_stream.size();
            return false;
        }
        const uchar *head = reinterpret_cast<const uchar *>(m_stream.constData() + m_next);
        m_id = qFromLittleEndian<quint16>(head);
        m_size = qFromLittleEndian<quint16>(head + 2);
        m_data = m_next + 4;
        if (m_data + m_size > m_stream.size()) {
            m_cutShort = true;
            return false;
        }
        m_next = m_data + m_size;
        return true;
    }
    // The id of the record after the current one, 0 at the end.
    quint16 PeekId() const;
    bool CutShort() const { return m_cutShort; }

    quint16 Id() const { return m_id; }
    // Where the current record starts in the stream.
    qint64 Offset() const { return m_data - 4; }
    const char *Data() const { return m_stream.constData() + m_data; }
    int Size() const { return m_size; }
    // Callers check Size() first; a read past the record gives 0.
    quint16 U16(int at) const
    {
        return at + 2 <= m_size ? qFromLittleEndian<quint16>(reinterpret_cast<const uchar *>(Data() + at)) : 0;
    }
    quint32 U32(int at) const
    {
        return at + 4 <= m_size ? qFromLittleEndian<quint32>(reinterpret_cast<const uchar *>(Data() + at)) : 0;
    }
    double F64(int at) const;

private:
    const QByteArray &m_stream;
    qint64 m_next = 0;
    qint64 m_data = 0;
    int m_size = 0;
    quint16 m_id = 0;
    bool m_cutShort = false;
};

} // namespace excel
} // namespace Zentrova
