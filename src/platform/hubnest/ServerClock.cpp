/*
 * Set stores the server's time as a millisecond offset that Now adds to the local clock; until Set
 * runs, Now gives local time.
 */
#include "platform/hubnest/ServerClock.h"

namespace Zentrova {
namespace hubnest {

void ServerClock::Set(uint secsSinceEpoch)
{
    // Widened before multiplying, as present-day seconds times 1000 overflow 32 bits.
    m_offsetMs.store(qint64(secsSinceEpoch) * 1000 - QDateTime::currentMSecsSinceEpoch());
}

QDateTime ServerClock::Now() const
{
    return QDateTime::fromMSecsSinceEpoch(QDateTime::currentMSecsSinceEpoch() + m_offsetMs.load());
}

} // namespace hubnest
} // namespace Zentrova
