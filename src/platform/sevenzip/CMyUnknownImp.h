#pragma once

#include "platform/sevenzip/SevenZipInterfaces.h"

#include <QtGlobal>

#include <atomic>

namespace Zentrova {
namespace archive {

// Who ends an object handed to the engine.
enum class Lifetime {
    // Made with new for one operation; the last Release deletes it.
    DeletedAtLastRelease,
    // The caller's object (a callback on its stack): the engine's references
    // only count, and none may be left when the caller ends it.
    OwnedByCaller,
};

// Reference counting of our objects the engine holds, over the interfaces
// they implement; Derived answers QueryInterface through Answer.
template <class Derived, Lifetime lifetime, class... Interfaces>
class CMyUnknownImp : public Interfaces...
{
public:
    std::uint32_t AddRef() override { return ++m_references; }

    std::uint32_t Release() override
    {
        const std::uint32_t left = --m_references;
        if (left == 0 && lifetime == Lifetime::DeletedAtLastRelease)
            delete static_cast<Derived *>(this);
        return left;
    }

protected:
    CMyUnknownImp() = default;
    ~CMyUnknownImp() { Q_ASSERT(m_references == 0); }
    CMyUnknownImp(const CMyUnknownImp &) = delete;
    CMyUnknownImp &operator=(const CMyUnknownImp &) = delete;

    template <class Interface>
    engine::HRESULT Answer(void **out)
    {
        *out = static_cast<Interface *>(static_cast<Derived *>(this));
        AddRef();
        return engine::S_OK;
    }

    static engine::HRESULT NoInterface(void **out)
    {
        *out = nullptr;
        return engine::E_NOINTERFACE;
    }

private:
    std::atomic<std::uint32_t> m_references{0};
};

// Holds one reference to an engine object or one of ours, released at the end
// of the scope.
template <class Interface>
class ComPtr
{
public:
    ComPtr() = default;
    // Takes over a reference the object already counts (CreateObject's).
    static ComPtr Adopt(Interface *object)
    {
        ComPtr pointer;
        pointer.m_object = object;
        return pointer;
    }
    explicit ComPtr(Interface *object)
        : m_object(object)
    {
        if (m_object)
            m_object->AddRef();
    }
    ~ComPtr() { Reset(); }
    ComPtr(ComPtr &&other) noexcept
        : m_object(other.m_object)
    {
        other.m_object = nullptr;
    }
    ComPtr(const ComPtr &) = delete;
    ComPtr &operator=(const ComPtr &) = delete;

    void Reset()
    {
        if (m_object)
            m_object->Release();
        m_object = nullptr;
    }
    Interface *Get() const { return m_object; }
    Interface *operator->() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }

private:
    Interface *m_object = nullptr;
};

} // namespace archive
} // namespace Zentrova
