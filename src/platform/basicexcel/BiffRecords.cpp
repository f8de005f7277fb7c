/*
 * Places the walk over a stream's records, looks ahead to the next id and reads doubles from the
 * current record.
 */
#include "platform/basicexcel/BiffRecords.h"

#include <QtEndian>

#include <cstring>

namespace Zentrova {
namespace excel {

BiffRecords::BiffRecords(const QByteArray &stream)
    : m_stream(stream)
{
}

void BiffRecords::Seek(qint64 offset)
{
    // The record at offset becomes current only with the following Next(); until then Size() is 0
    // and the number getters give 0.
    m_next = offset;
    m_size = 0;
    m_id = 0;
}

quint16 BiffRecords::PeekId() const
{
    if (m_next < 0 || m_next + 4 > m_stream.size())
        return 0;
    return qFromLittleEndian<quint16>(reinterpret_cast<const uchar *>(m_stream.constData() + m_next));
}

double BiffRecords::F64(int at) const
{
    if (at + 8 > m_size)
        return 0.0;
    const quint64 bits = qFromLittleEndian<quint64>(reinterpret_cast<const uchar *>(Data() + at));
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

} // namespace excel
} // namespace Zentrova
