#include "platform/sevenzip/CArchiveOpenCallback.h"

#include "common/utils/ZLog.h"

namespace Zentrova {
namespace archive {

engine::HRESULT RefusePassword(engine::BSTR *password)
{
    *password = nullptr;
    ZLOG_INFO("trade", QStringLiteral("Password is not defined"));
    return engine::E_ABORT;
}

engine::HRESULT CArchiveOpenCallback::QueryInterface(const engine::GUID &iid, void **out)
{
    if (iid == engine::IID_IUnknown || iid == engine::IID_IArchiveOpenCallback)
        return Answer<engine::IArchiveOpenCallback>(out);
    if (iid == engine::IID_ICryptoGetTextPassword)
        return Answer<engine::ICryptoGetTextPassword>(out);
    return NoInterface(out);
}

engine::HRESULT CArchiveOpenCallback::SetTotal(const std::uint64_t *, const std::uint64_t *)
{
    return engine::S_OK;
}

engine::HRESULT CArchiveOpenCallback::SetCompleted(const std::uint64_t *, const std::uint64_t *)
{
    return engine::S_OK;
}

engine::HRESULT CArchiveOpenCallback::CryptoGetTextPassword(engine::BSTR *password)
{
    return RefusePassword(password);
}

} // namespace archive
} // namespace Zentrova
