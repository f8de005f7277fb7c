/*
 * Opens the engine library, checks its version and looks up the exports the other methods call.
 * The pointer to CreateObject is set last, so it alone tells whether the library is usable.
 * Callers check IsLoaded first, because AllocString and ClearVariant call their pointers
 * unchecked.
 */
#include "platform/sevenzip/SevenZipEngine.h"

#include <QDir>
#include <QFile>

#include <dlfcn.h>

namespace Zentrova {
namespace archive {

namespace {

// The major version sits in the high half: 23 << 16 is 1507328, while 22.01 gives 1441793 and is
// refused.
const std::uint32_t kFirstSupportedVersion = 23u << 16;

template <class Function>
Function Resolve(void *library, const char *name)
{
    return reinterpret_cast<Function>(dlsym(library, name));
}

} // namespace

SevenZipEngine::SevenZipEngine(const EngineSetup &setup)
    : m_log(*setup.log)
{
    if (!Load(setup.libraryPath))
        ZV_LINE_LOG_INFO(m_log, QStringLiteral("Can not load 7-zip library"));
}

// Objects made by Create run code inside the library, so they must be released before this unloads
// it.
SevenZipEngine::~SevenZipEngine()
{
    if (m_library)
        dlclose(m_library);
}

bool SevenZipEngine::Load(const QString &path)
{
    // A bare name would be searched for along the library path.
    if (!QDir::isAbsolutePath(path))
        return false;
    // RTLD_NOW makes a missing symbol fail here, not in a later call; RTLD_LOCAL keeps the
    // library's exports out of the symbol lookup of libraries loaded later.
    m_library = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    // On refusal the handle stays in m_library for the destructor to close.
    if (!m_library || !IsSupportedVersion())
        return false;
    m_allocString = Resolve<engine::SysAllocStringFunc>(m_library, "SysAllocString");
    m_freeString = Resolve<engine::SysFreeStringFunc>(m_library, "SysFreeString");
    m_clearVariant = Resolve<engine::VariantClearFunc>(m_library, "VariantClear");
    if (!m_allocString || !m_freeString || !m_clearVariant)
        return false;
    m_createObject = Resolve<engine::CreateObjectFunc>(m_library, "CreateObject");
    if (!m_createObject)
        ZV_LINE_LOG_INFO(m_log, QStringLiteral("Can not get CreateObject"));
    return true;
}

bool SevenZipEngine::IsSupportedVersion() const
{
    const auto moduleProp = Resolve<engine::GetModulePropFunc>(m_library, "GetModuleProp");
    if (!moduleProp)
        return false;
    // Zeroed variants read as VT_EMPTY, so a property the library leaves unset fails the type
    // check.
    engine::PROPVARIANT version{};
    engine::PROPVARIANT interfaceType{};
    return moduleProp(engine::kModuleVersion, &version) == engine::S_OK && version.vt == engine::VT_UI4
           && version.ulVal >= kFirstSupportedVersion
           && moduleProp(engine::kModuleInterfaceType, &interfaceType) == engine::S_OK
           && interfaceType.vt == engine::VT_UI4 && interfaceType.ulVal == 0;
}

void *SevenZipEngine::CreateRaw(const engine::GUID &classId, const engine::GUID &interfaceId) const
{
    void *object = nullptr;
    if (!m_createObject || m_createObject(&classId, &interfaceId, &object) != engine::S_OK || !object) {
        ZV_LINE_LOG_INFO(m_log, QStringLiteral("Can not get class object"));
        return nullptr;
    }
    return object;
}

engine::BSTR SevenZipEngine::AllocString(const QString &text) const
{
    // The converted text must live until the call returns, hence the named local.
    const std::wstring wide = text.toStdWString();
    return m_allocString(wide.c_str());
}

void SevenZipEngine::FreeString(engine::BSTR text) const
{
    if (text)
        m_freeString(text);
}

void SevenZipEngine::ClearVariant(engine::PROPVARIANT *value) const
{
    m_clearVariant(value);
}

} // namespace archive
} // namespace Zentrova
