#pragma once

#include "platform/sevenzip/CMyUnknownImp.h"

#include <QDateTime>
#include <QString>

namespace Zentrova {
namespace archive {

// A file the engine writes: the archive being packed or one unpacked item.
// The bytes go to a private file beside the target, which takes the
// target's name only on Commit: a failed or damaged write leaves what was
// there before, and no half file.
class COutFileStream final
    : public CMyUnknownImp<COutFileStream, Lifetime::DeletedAtLastRelease, engine::IOutStream>
{
public:
    // remaining, when given, is what all writes of the caller may still add
    // together; a write past it fails.
    explicit COutFileStream(qint64 *remaining = nullptr);
    ~COutFileStream();

    bool Create(const QString &path);
    // Gives the written file the target's name, as a plain file only its
    // owner reads and writes (templates carry scripts, exports orders), with
    // modified when valid.
    bool Commit(const QDateTime &modified = QDateTime());
    void Cancel();
    quint64 BytesWritten() const { return m_written; }

    engine::HRESULT QueryInterface(const engine::GUID &iid, void **out) override;
    engine::HRESULT Write(const void *data, std::uint32_t size, std::uint32_t *processed) override;
    engine::HRESULT Seek(std::int64_t offset, std::uint32_t origin, std::uint64_t *newPosition) override;
    engine::HRESULT SetSize(std::uint64_t newSize) override;

private:
    qint64 *m_remaining = nullptr;
    int m_descriptor = -1;
    QByteArray m_temporaryPath;
    QByteArray m_path;
    quint64 m_written = 0;
};

} // namespace archive
} // namespace Zentrova
