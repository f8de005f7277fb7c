#pragma once

#include <QMutex>
#include <QMutexLocker>

// Process-wide singleton: T derives from CSingleton<T>. The first call to
// Instance may come from any thread; the type's own mutex makes it create one T.
template <typename T>
class CSingleton
{
public:
    static T *Instance()
    {
        QMutexLocker lock(&s_mutex);
        if (!s_instance)
            s_instance = new T;
        return s_instance;
    }

    static void DestroyInstance()
    {
        QMutexLocker lock(&s_mutex);
        delete s_instance;
        s_instance = nullptr;
    }

protected:
    CSingleton() = default;
    virtual ~CSingleton() = default;

private:
    CSingleton(const CSingleton &) = delete;
    CSingleton &operator=(const CSingleton &) = delete;

    static T *s_instance;
    static QMutex s_mutex;
};

template <typename T>
T *CSingleton<T>::s_instance = nullptr;
template <typename T>
QMutex CSingleton<T>::s_mutex;
