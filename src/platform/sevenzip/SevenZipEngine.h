#pragma once

#include "platform/sevenzip/EngineSetup.h"
#include "platform/sevenzip/SevenZipInterfaces.h"

#include <QString>

namespace Zentrova {
namespace archive {

// The 7-Zip engine library, loaded for one archive operation and unloaded
// with this object. It is loaded by the absolute path its setup names
// (never searched for by name), and refused below version 23, whose objects
// are laid out otherwise.
class SevenZipEngine
{
public:
    explicit SevenZipEngine(const EngineSetup &setup);
    ~SevenZipEngine();
    SevenZipEngine(const SevenZipEngine &) = delete;
    SevenZipEngine &operator=(const SevenZipEngine &) = delete;

    // False after logging why when the library is unusable.
    bool IsLoaded() const { return m_createObject != nullptr; }
    // Where the operation's lines go.
    const base::LineLog &Log() const { return m_log; }
    // An engine object; null after logging "Can not get class object".
    template <class Interface>
    Interface *Create(const engine::GUID &classId, const engine::GUID &interfaceId) const
    {
        return static_cast<Interface *>(CreateRaw(classId, interfaceId));
    }
    // A string the engine may free; null for lack of memory.
    engine::BSTR AllocString(const QString &text) const;
    void FreeString(engine::BSTR text) const;
    void ClearVariant(engine::PROPVARIANT *value) const;

private:
    bool Load(const QString &path);
    bool IsSupportedVersion() const;
    void *CreateRaw(const engine::GUID &classId, const engine::GUID &interfaceId) const;

    const base::LineLog &m_log;
    void *m_library = nullptr;
    engine::CreateObjectFunc m_createObject = nullptr;
    engine::SysAllocStringFunc m_allocString = nullptr;
    engine::SysFreeStringFunc m_freeString = nullptr;
    engine::VariantClearFunc m_clearVariant = nullptr;
};

} // namespace archive
} // namespace Zentrova
