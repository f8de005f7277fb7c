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
{
    const int start = qBound(0, offset, records.Size());
    m_parts.append({records.Data() + start, records.Size() - start});
    while (records.PeekId() == kBiffContinue && records.Next())
        m_parts.append({records.Data(), records.Size()});
}

qint64 BiffContinuedData::Remaining() const
{
    qint64 left = m_parts.at(m_part).size - m_at;
    for (int i = m_part + 1; i < m_parts.size(); ++i)
        left += m_parts.at(i).size;
    return left;
}

bool BiffContinuedData::EnterNextPart()
{
    if (m_part + 1 >= m_parts.size())
        return false;
    ++m_part;
    m_at = 0;
    return true;
}

bool BiffContinuedData::ReadBytes(char *out, int count)
{
    while (count > 0) {
        if (m_at == m_parts.at(m_part).size) {
            if (!EnterNextPart())
                return false;
            continue;
        }
        const int n = qMin(count, m_parts.at(m_part).size - m_at);
        std::memcpy(out, m_parts.at(m_part).data + m_at, size_t(n));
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
        if (m_at == m_parts.at(m_part).size)
            EnterNextPart();
        const int n = int(qMin<qint64>(count, m_parts.at(m_part).size - m_at));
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
    text = BiffString();
    return ReadCharacters(count, options & kWideCharacters, text) && Skip(qint64(runs) * 4 + extension);
}

// The characters may change between one and two bytes at each CONTINUE.
bool BiffContinuedData::ReadCharacters(int count, bool wide, BiffString &text)
{
    while (count > 0) {
        if (m_at == m_parts.at(m_part).size) {
            quint8 options = 0;
            if (!EnterNextPart() || !ReadU8(options))
                return false;
            wide = options & kWideCharacters;
            continue;
        }
        const int unit = wide ? 2 : 1;
        const int n = qMin(count, (m_parts.at(m_part).size - m_at) / unit);
        if (n == 0)
            return false;
        const char *from = m_parts.at(m_part).data + m_at;
        if (wide && !text.isWide) {
            text.wide = QString::fromLatin1(text.narrow);
            text.narrow.clear();
            text.isWide = true;
        }
        if (!wide && !text.isWide) {
            text.narrow.append(from, n);
        } else if (!wide) {
            text.wide.append(QString::fromLatin1(from, n));
        } else {
            const int old = text.wide.size();
            text.wide.resize(old + n);
            std::memcpy(text.wide.data() + old, from, size_t(n) * 2);
        }
        m_at += n * unit;
        count -= n;
    }
    return true;
}

} // namespace excel
} // namespace Zentrova
