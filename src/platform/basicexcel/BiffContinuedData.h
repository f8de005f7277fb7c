#pragma once

#include "platform/basicexcel/BiffRecords.h"
#include "platform/basicexcel/BiffString.h"

namespace Zentrova {
namespace excel {

// The data of one record and of the CONTINUE records after it, read as one
// run of bytes. Texts split across a CONTINUE start the new part with a byte
// of their own that says again whether the characters are compressed. Every
// read stops at the end of the data. The CONTINUE records are stepped into as
// the reading reaches them, so a chain of many empty ones costs its walk and
// nothing more.
class BiffContinuedData
{
public:
    // Takes the current record of records (from offset on) and steps over the
    // CONTINUE records that follow it.
    BiffContinuedData(BiffRecords &records, int offset = 0);

    bool ReadU8(quint8 &value);
    bool ReadU16(quint16 &value);
    bool ReadU32(quint32 &value);
    // A text with a two-byte length, its option byte, and the rich-text runs
    // and extension block that may follow, which are skipped.
    bool ReadString(BiffString &text);
    // The same text stepped over, its characters read into nothing.
    bool SkipString();
    // Bytes the data holds from the read position on.
    qint64 Remaining() const { return m_total - m_passed - m_at; }

private:
    bool ReadBytes(char *out, int count);
    bool Skip(qint64 count);
    bool ReadStringInto(BiffString *text);
    bool ReadCharacters(int count, bool wide, BiffString *text);
    static void AppendCharacters(const char *from, int count, bool wide, BiffString &text);
    bool EnterNextPart();

    // Where the reading is; it never steps past the chain the caller's walk
    // stepped over.
    BiffRecords m_cursor;
    const char *m_data = nullptr;
    int m_size = 0;
    int m_at = 0;
    // The bytes of the parts left behind, and of all parts.
    qint64 m_passed = 0;
    qint64 m_total = 0;
};

} // namespace excel
} // namespace Zentrova
