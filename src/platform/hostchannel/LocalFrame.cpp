/*
 * Adds and strips the length prefix of a frame; the payload "{}" becomes the six bytes 00 00 00 02
 * 7B 7D.
 */
#include "platform/hostchannel/LocalFrame.h"

#include <QtEndian>

namespace Zentrova {
namespace hostchannel {

QByteArray LocalFrame::Encode(const QByteArray &payload)
{
    QByteArray frame(4, Qt::Uninitialized);
    qToBigEndian<quint32>(quint32(payload.size()), frame.data());
    return frame + payload;
}

bool LocalFrame::Take(QByteArray &buffer, QByteArray &payload, bool &bad, int maxFrame)
{
    bad = false;
    if (buffer.size() < 4)
        return false;
    const quint32 length = qFromBigEndian<quint32>(buffer.constData());
    // Checked before waiting for the payload, so an oversized frame is refused on its first four
    // bytes and the int casts below cannot overflow.
    if (length > quint32(maxFrame)) {
        bad = true;
        return false;
    }
    if (quint32(buffer.size() - 4) < length)
        return false;
    payload = buffer.mid(4, int(length));
    buffer.remove(0, 4 + int(length));
    return true;
}

} // namespace hostchannel
} // namespace Zentrova
