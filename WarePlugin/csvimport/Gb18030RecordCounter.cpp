#include "WarePlugin/csvimport/Gb18030RecordCounter.h"

namespace Zentrova {
namespace ware {

namespace {

bool IsLeadByte(uchar byte)
{
    return byte >= 0x81 && byte <= 0xFE;
}

bool IsDigitByte(uchar byte)
{
    return byte >= 0x30 && byte <= 0x39;
}

bool IsSecondOfTwo(uchar byte)
{
    return byte >= 0x40 && byte <= 0xFE && byte != 0x7F;
}

// Past the characters that change no count (any ASCII byte but a quote or a
// line feed, and two-byte characters) up to the first byte that may; kept
// apart from the counter's state so that the loop runs in registers.
qint64 SkipPlain(const uchar *data, qint64 i, qint64 size)
{
    // Both bytes that count lie below 0x40: a letter passes after one test,
    // a digit or a sign after a bit test.
    const quint64 counted = (quint64(1) << '"') | (quint64(1) << '\n');
    for (const qint64 last = size - 1; i < last;) {
        const uchar byte = data[i];
        if (byte < 0x40) {
            if ((quint64(1) << byte) & counted)
                break;
            ++i;
        } else if (byte < 0x80) {
            ++i;
        } else if (IsLeadByte(byte) && IsSecondOfTwo(data[i + 1])) {
            i += 2;
        } else {
            break;
        }
    }
    return i;
}

} // namespace

// A record's characters never outnumber its bytes, so a record of fewer
// bytes than the bound is read whole by the decoding reader too.
Gb18030RecordCounter::Gb18030RecordCounter(qint64 maxRecords, qint64 maxRecordChars)
    : m_maxRecords(maxRecords)
    , m_maxRecordBytes(maxRecordChars - 1)
{
}

bool Gb18030RecordCounter::Feed(const char *bytes, qint64 size)
{
    const uchar *data = reinterpret_cast<const uchar *>(bytes);
    qint64 i = 0;
    while (i < size && !m_failed && m_records < m_maxRecords) {
        if (m_sequenceByte == 0)
            i = SkipPlain(data, i, size);
        if (i < size)
            Take(data[i], m_offset + i + 1);
        ++i;
    }
    m_offset += size;
    return !m_failed && m_records < m_maxRecords;
}

// One byte that SkipPlain left; after is the offset just past it.
void Gb18030RecordCounter::Take(uchar byte, qint64 after)
{
    switch (m_sequenceByte) {
    case 0:
        if (byte == '"')
            m_quoteOpen = !m_quoteOpen;
        else if (byte == '\n')
            EndLine(after);
        else if (IsLeadByte(byte))
            m_sequenceByte = 1;
        else if (byte >= 0x80)
            Fail();
        break;
    case 1:
        if (IsSecondOfTwo(byte))
            m_sequenceByte = 0;
        else if (IsDigitByte(byte))
            m_sequenceByte = 2;
        else
            Fail();
        break;
    case 2:
        if (IsLeadByte(byte))
            m_sequenceByte = 3;
        else
            Fail();
        break;
    default:
        if (IsDigitByte(byte))
            m_sequenceByte = 0;
        else
            Fail();
        break;
    }
}

qint64 Gb18030RecordCounter::Finish()
{
    if (!m_failed && m_records < m_maxRecords) {
        if (m_sequenceByte != 0)
            Fail();
        else if (m_offset > m_lineStart)
            EndLine(m_offset);
        if (m_quoteOpen)
            Fail();
    }
    return m_failed ? -1 : m_records;
}

// end is just past the line's line feed, or the end of the file.
void Gb18030RecordCounter::EndLine(qint64 end)
{
    m_lineStart = end;
    if (end - m_recordStart >= m_maxRecordBytes) {
        Fail();
        return;
    }
    if (m_quoteOpen)
        return;
    ++m_records;
    m_recordStart = end;
}

void Gb18030RecordCounter::Fail()
{
    m_failed = true;
}

} // namespace ware
} // namespace Zentrova
