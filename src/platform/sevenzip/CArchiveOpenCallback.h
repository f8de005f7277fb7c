#pragma once

#include "base/LineLog.h"
#include "platform/sevenzip/CMyUnknownImp.h"

namespace Zentrova {
namespace archive {

// What the engine asks while it opens an archive to unpack. No password is
// ever given: an archive with encrypted names does not open.
class CArchiveOpenCallback final
    : public CMyUnknownImp<CArchiveOpenCallback, Lifetime::DeletedAtLastRelease, engine::IArchiveOpenCallback,
                           engine::ICryptoGetTextPassword>
{
public:
    explicit CArchiveOpenCallback(const base::LineLog &log)
        : m_log(log)
    {
    }

    engine::HRESULT QueryInterface(const engine::GUID &iid, void **out) override;
    engine::HRESULT SetTotal(const std::uint64_t *files, const std::uint64_t *bytes) override;
    engine::HRESULT SetCompleted(const std::uint64_t *files, const std::uint64_t *bytes) override;
    engine::HRESULT CryptoGetTextPassword(engine::BSTR *password) override;

private:
    const base::LineLog &m_log;
};

// The answer to an archive's question for a password that no one has given.
engine::HRESULT RefusePassword(engine::BSTR *password, const base::LineLog &log);

} // namespace archive
} // namespace Zentrova
