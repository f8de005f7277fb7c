/*
 * Feeds the engine the items of a new archive. Prepare hands over the item list, which is kept as
 * a pointer and so must outlive the run. The engine then asks by index for an item's properties
 * through GetProperty and for its bytes through GetStream. A file that cannot be opened is noted
 * among the failed paths while the run goes on, so the caller should look at them afterwards.
 */
#include "platform/sevenzip/CArchiveUpdateCallback.h"

#include "platform/sevenzip/CInFileStream.h"
#include "platform/sevenzip/SevenZipEngine.h"

namespace Zentrova {
namespace archive {

namespace {

void SetBool(engine::PROPVARIANT *value, bool on)
{
    value->vt = engine::VT_BOOL;
    value->boolVal = on ? engine::VARIANT_TRUE : engine::VARIANT_FALSE;
}

void SetTime(engine::PROPVARIANT *value, const engine::FILETIME &time)
{
    value->vt = engine::VT_FILETIME;
    value->filetime = time;
}

} // namespace

void CArchiveUpdateCallback::SetProgressBar(QObject *bar)
{
    m_progress.SetBar(bar);
}

void CArchiveUpdateCallback::SetPassword(const QString &password)
{
    // The flag is kept apart from the text, so a password set to empty text still counts as
    // defined.
    m_passwordDefined = true;
    m_password = password;
}

void CArchiveUpdateCallback::Prepare(const SevenZipEngine *engine, const QVector<ArchiveFileItem> *items)
{
    m_engine = engine;
    m_items = items;
    // Only the failures of an earlier run are dropped; the bar and the password stay as they were
    // set.
    m_failedPaths.clear();
}

engine::HRESULT CArchiveUpdateCallback::QueryInterface(const engine::GUID &iid, void **out)
{
    // The second update interface extends the first, which extends IProgress, so one pointer
    // serves all four ids.
    if (iid == engine::IID_IUnknown || iid == engine::IID_IProgress || iid == engine::IID_IArchiveUpdateCallback
        || iid == engine::IID_IArchiveUpdateCallback2)
        return Answer<engine::IArchiveUpdateCallback2>(out);
    if (iid == engine::IID_ICryptoGetTextPassword2)
        return Answer<engine::ICryptoGetTextPassword2>(out);
    return NoInterface(out);
}

engine::HRESULT CArchiveUpdateCallback::SetTotal(std::uint64_t total)
{
    m_progress.SetTotal(total);
    return engine::S_OK;
}

engine::HRESULT CArchiveUpdateCallback::SetCompleted(const std::uint64_t *completed)
{
    if (completed)
        m_progress.SetCompleted(*completed, true);
    return engine::S_OK;
}

engine::HRESULT CArchiveUpdateCallback::GetUpdateItemInfo(std::uint32_t, std::int32_t *newData,
                                                          std::int32_t *newProps, std::uint32_t *indexInArchive)
{
    // Every archive is made anew: each item is new, with its own properties.
    if (newData)
        *newData = 1;
    if (newProps)
        *newProps = 1;
    // The highest index tells the engine that no item of an older archive stands behind this one.
    if (indexInArchive)
        *indexInArchive = UINT32_MAX;
    return engine::S_OK;
}

engine::HRESULT CArchiveUpdateCallback::GetProperty(std::uint32_t index, engine::PROPID propId,
                                                    engine::PROPVARIANT *value)
{
    *value = engine::PROPVARIANT{};
    // An anti-item orders a file's deletion on unpacking. A new archive has none, so the answer is
    // no for any index, before the range check.
    if (propId == engine::kpidIsAnti) {
        SetBool(value, false);
        return engine::S_OK;
    }
    // Compared as unsigned numbers, so an index too large for an int is refused before the cast
    // below.
    if (index >= static_cast<std::uint32_t>(m_items->size()))
        return engine::E_INVALIDARG;
    return ItemProperty(m_items->at(static_cast<int>(index)), propId, value);
}

engine::HRESULT CArchiveUpdateCallback::ItemProperty(const ArchiveFileItem &item, engine::PROPID propId,
                                                     engine::PROPVARIANT *value) const
{
    switch (propId) {
    case engine::kpidPath:
        value->bstrVal = m_engine->AllocString(item.nameInArchive);
        // The type is set only after the string exists. On failure the variant therefore stays
        // empty, and the engine is not given a text value with a null pointer.
        if (!value->bstrVal)
            return engine::E_OUTOFMEMORY;
        value->vt = engine::VT_BSTR;
        break;
    case engine::kpidIsDir:
        SetBool(value, (item.attributes & engine::kAttribDirectory) != 0);
        break;
    case engine::kpidSize:
        value->vt = engine::VT_UI8;
        value->uhVal = item.size;
        break;
    case engine::kpidAttrib:
        value->vt = engine::VT_UI4;
        value->ulVal = item.attributes;
        break;
    case engine::kpidCTime:
        SetTime(value, item.creationTime);
        break;
    case engine::kpidATime:
        SetTime(value, item.lastAccessTime);
        break;
    case engine::kpidMTime:
        SetTime(value, item.lastWriteTime);
        break;
    default:
        // A property not listed stays the empty variant that GetProperty set, which with S_OK
        // tells the engine that the item has no such value.
        break;
    }
    return engine::S_OK;
}

engine::HRESULT CArchiveUpdateCallback::GetStream(std::uint32_t index, engine::ISequentialInStream **in)
{
    *in = nullptr;
    if (index >= static_cast<std::uint32_t>(m_items->size()))
        return engine::E_INVALIDARG;
    const ArchiveFileItem &item = m_items->at(static_cast<int>(index));
    ZV_LINE_LOG_INFO(m_engine->Log(),
                     QStringLiteral("Compressing  %1")
                         .arg(item.nameInArchive.isEmpty() ? QStringLiteral("[Content]") : item.nameInArchive));
    // A folder has no bytes: S_OK with a null stream says so, while S_FALSE below stands for a
    // file that could not be read.
    if (item.attributes & engine::kAttribDirectory)
        return engine::S_OK;
    auto *stream = new CInFileStream;
    ComPtr<CInFileStream> hold(stream);
    if (!stream->Open(item.fullPath)) {
        // The engine leaves the item out and goes on with the others.
        m_failedPaths << item.fullPath;
        ZV_LINE_LOG_INFO(m_engine->Log(), QStringLiteral("WARNING: can't open file %1").arg(item.fullPath));
        return engine::S_FALSE;
    }
    // This reference belongs to the engine. The one in hold ends with the function, which on the
    // failed path above also disposes of the stream.
    stream->AddRef();
    *in = stream;
    return engine::S_OK;
}

engine::HRESULT CArchiveUpdateCallback::SetOperationResult(std::int32_t)
{
    return engine::S_OK;
}

engine::HRESULT CArchiveUpdateCallback::GetVolumeSize(std::uint32_t, std::uint64_t *)
{
    // One volume: no sizes are given.
    return engine::S_FALSE;
}

engine::HRESULT CArchiveUpdateCallback::GetVolumeStream(std::uint32_t, engine::ISequentialOutStream **volume)
{
    *volume = nullptr;
    return engine::E_NOTIMPL;
}

engine::HRESULT CArchiveUpdateCallback::CryptoGetTextPassword2(std::int32_t *passwordIsDefined, engine::BSTR *password)
{
    *passwordIsDefined = m_passwordDefined ? 1 : 0;
    *password = m_engine->AllocString(m_passwordDefined ? m_password : QString());
    // Without a password an empty string is still allocated, so a null pointer is taken as lack of
    // memory in both cases.
    return *password ? engine::S_OK : engine::E_OUTOFMEMORY;
}

} // namespace archive
} // namespace Zentrova
