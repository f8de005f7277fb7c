#pragma once

#include <QReadWriteLock>

namespace Zentrova {
namespace hubnest {

// Fields read from worker threads and written from the GUI thread: every
// access goes through one read-write lock.
class LockedFields
{
protected:
    template <typename T>
    T Read(const T &field) const
    {
        QReadLocker lock(&m_lock);
        return field;
    }

    template <typename T>
    void Write(T &field, const T &value)
    {
        QWriteLocker lock(&m_lock);
        field = value;
    }

    mutable QReadWriteLock m_lock;
};

} // namespace hubnest
} // namespace Zentrova
