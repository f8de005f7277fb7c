/*
 * Answers the engine while an archive is being opened: progress is accepted and dropped, and a
 * question for a password is refused through a free function that the extract callback shares.
 */
#include "platform/sevenzip/CArchiveOpenCallback.h"

namespace Zentrova {
namespace archive {

engine::HRESULT RefusePassword(engine::BSTR *password, const base::LineLog &log)
{
    *password = nullptr;
    ZV_LINE_LOG_INFO(log, QStringLiteral("Password is not defined"));
    // An error goes back and not an empty password, so the engine stops here and does not try to
    // decrypt.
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
    return RefusePassword(password, m_log);
}

} // namespace archive
} // namespace Zentrova
