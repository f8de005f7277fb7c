#pragma once

#include "platform/basicexcel/BiffRecords.h"
#include "platform/basicexcel/BiffString.h"

#include <QVector>

namespace Zentrova {
namespace excel {

// The data of one record and of the CONTINUE records after it, read as one
// run of bytes. Texts split across a CONTINUE start the new part with a byte
// of their own that says again whether the characters are compressed. Every
// read stops at the end of the data.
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
    // Bytes the data holds from the read position on.
    qint64 Remaining() const;

private:
    struct Part
    {
        const char *data;
        int size;
    };

    bool ReadBytes(char *out, int count);
    bool Skip(qint64 count);
    bool ReadCharacters(int count, bool wide, BiffString &text);
    bool EnterNextPart();

    QVector<Part> m_parts;
    int m_part = 0;
    int m_at = 0;
};

} // namespace excel
} // namespace Zentrova
