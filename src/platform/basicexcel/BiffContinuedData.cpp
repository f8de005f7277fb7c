/*
 * Decodes bytes, little-endian numbers and BIFF8 texts from a record whose data may go on in
 * CONTINUE records. The constructor walks the caller's records along the chain to add up its
 * bytes, while a copy made beforehand stays on the first part and moves on as reading uses each
 * part up. Plain reads check that total once and then cross parts freely; the characters of a text
 * take their own path, as a part that begins among them opens with an option byte.
 */
#include "platform/basicexcel/BiffContinuedData.h"

#include <QtEndian>

#include <cstring>

namespace Zentrova {
namespace excel {

namespace {

const quint8 kWideCharacters = 0x01;
const quint8 kExtension = 0x04;
const quint8 kRichText = 0x08;

// Two-byte characters are copied as they lie in the file.
static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "BIFF8 texts are UTF-16 little-endian");

} // namespace

BiffContinuedData::BiffContinuedData(BiffRecords &records, int offset)
    : m_cursor(records)
{
    const int start = qBound(0, offset, records.Size());
    m_data = records.Data() + start;
    m_size = records.Size() - start;
    m_total = m_size;
    // Peeking first leaves the caller on the last CONTINUE, so its next step meets a fresh record;
    // its getters no longer see the first one.
    while (records.PeekId() == kBiffContinue && records.Next())
        m_total += records.Size();
}

bool BiffContinuedData::EnterNextPart()
{
    if (m_cursor.PeekId() != kBiffContinue || !m_cursor.Next())
        return false;
    m_passed += m_size;
    m_data = m_cursor.Data();
    m_size = m_cursor.Size();
    m_at = 0;
    return true;
}

bool BiffContinuedData::ReadBytes(char *out, int count)
{
    // Enough bytes in the chain means EnterNextPart() cannot fail below, and the loop ends even
    // across empty parts.
    if (count > Remaining())
        return false;
    while (count > 0) {
        if (m_at == m_size) {
            EnterNextPart();
            continue;
        }
        const int n = qMin(count, m_size - m_at);
        std::memcpy(out, m_data + m_at, size_t(n));
        out += n;
        count -= n;
        m_at += n;
    }
    return true;
}

bool BiffContinuedData::Skip(qint64 count)
{
    if (count > Remaining())
        return false;
    while (count > 0) {
        if (m_at == m_size)
            EnterNextPart();
        const int n = int(qMin<qint64>(count, m_size - m_at));
        count -= n;
        m_at += n;
    }
    return true;
}

bool BiffContinuedData::ReadU8(quint8 &value)
{
    return ReadBytes(reinterpret_cast<char *>(&value), 1);
}

bool BiffContinuedData::ReadU16(quint16 &value)
{
    uchar bytes[2];
    if (!ReadBytes(reinterpret_cast<char *>(bytes), 2))
        return false;
    value = qFromLittleEndian<quint16>(bytes);
    return true;
}

bool BiffContinuedData::ReadU32(quint32 &value)
{
    uchar bytes[4];
    if (!ReadBytes(reinterpret_cast<char *>(bytes), 4))
        return false;
    value = qFromLittleEndian<quint32>(bytes);
    return true;
}

bool BiffContinuedData::ReadString(BiffString &text)
{
    text = BiffString();
    return ReadStringInto(&text);
}

bool BiffContinuedData::SkipString()
{
    return ReadStringInto(nullptr);
}

bool BiffContinuedData::ReadStringInto(BiffString *text)
{
    quint16 count = 0;
    quint8 options = 0;
    quint16 runs = 0;
    quint32 extension = 0;
    if (!ReadU16(count) || !ReadU8(options))
        return false;
    if ((options & kRichText) && !ReadU16(runs))
        return false;
    if ((options & kExtension) && !ReadU32(extension))
        return false;
    // A run takes four bytes: 3 runs and an extension of 20 bytes skip 32. The sum is 64-bit, as
    // the extension alone may fill 32 bits.
    return ReadCharacters(count, options & kWideCharacters, text) && Skip(qint64(runs) * 4 + extension);
}

// The characters may change between one and two bytes at each CONTINUE.
bool BiffContinuedData::ReadCharacters(int count, bool wide, BiffString *text)
{
    while (count > 0) {
        // Reached only while characters are still due: a text that ends exactly with its part
        // leaves the next part's first byte unread.
        if (m_at == m_size) {
            quint8 options = 0;
            if (!EnterNextPart() || !ReadU8(options))
                return false;
            wide = options & kWideCharacters;
            continue;
        }
        const int unit = wide ? 2 : 1;
        // With 7 bytes left and many wide characters due, 3 are taken; the odd byte then gives n
        // == 0 and the text is refused.
        const int n = qMin(count, (m_size - m_at) / unit);
        if (n == 0)
            return false;
        if (text)
            AppendCharacters(m_data + m_at, n, wide, *text);
        m_at += n * unit;
        count -= n;
    }
    return true;
}

void BiffContinuedData::AppendCharacters(const char *from, int count, bool wide, BiffString &text)
{
    if (!wide) {
        text.text.append(QLatin1String(from, count));
        return;
    }
    text.isWide = true;
    const int old = text.text.size();
    text.text.resize(old + count);
    std::memcpy(text.text.data() + old, from, size_t(count) * 2);
}

} // namespace excel
} // namespace Zentrova
