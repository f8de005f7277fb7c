#pragma once

#include <QtGlobal>

namespace Zentrova {
namespace ware {

// Counts CSV records in GB18030 bytes as they come, without decoding them:
// in well-formed GB18030 a quote or a line feed byte is always that very
// character, never part of another. It gives up on what only the
// decoder can settle: a malformed byte sequence, a record that may reach
// maxRecordChars, a quote left open at the end; the caller then counts by
// decoding. Records are lines joined while their quotes are odd; text after
// the last line feed is one more line.
class Gb18030RecordCounter
{
public:
    Gb18030RecordCounter(qint64 maxRecords, qint64 maxRecordChars);

    // Takes the next bytes of the file; false once counted up to maxRecords or failed.
    bool Feed(const char *bytes, qint64 size);
    // After the last bytes: the records counted, or -1 when it failed.
    qint64 Finish();

private:
    void Take(uchar byte, qint64 after);
    void EndLine(qint64 end);
    void Fail();

    const qint64 m_maxRecords;
    const qint64 m_maxRecordBytes;
    qint64 m_records = 0;
    // Bytes fed before the current block, and where the current record and line start.
    qint64 m_offset = 0;
    qint64 m_recordStart = 0;
    qint64 m_lineStart = 0;
    // Bytes of a multi-byte character still to come, and which of its bytes is next.
    int m_sequenceByte = 0;
    bool m_quoteOpen = false;
    bool m_failed = false;
};

} // namespace ware
} // namespace Zentrova
