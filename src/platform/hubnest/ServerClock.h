#pragma once

#include <QDateTime>

#include <atomic>

namespace Zentrova {
namespace hubnest {

// The server's clock as an offset from the local one, so that reading it
// needs no lock and costs no more than reading the local clock.
class ServerClock
{
public:
    void Set(uint secsSinceEpoch);
    QDateTime Now() const;

private:
    std::atomic<qint64> m_offsetMs{0};
};

} // namespace hubnest
} // namespace Zentrova
