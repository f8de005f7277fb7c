#pragma once

#include "platform/sevenzip/CMyUnknownImp.h"

#include <QString>

namespace Zentrova {
namespace archive {

// A file the engine reads: an archive to unpack or a file to pack. Plain
// file descriptors, since the engine may read from its own threads.
class CInFileStream final
    : public CMyUnknownImp<CInFileStream, Lifetime::DeletedAtLastRelease, engine::IInStream, engine::IStreamGetSize,
                           engine::IStreamGetProps>
{
public:
    CInFileStream() = default;
    ~CInFileStream();

    // False when the file cannot be opened for reading.
    bool Open(const QString &path);

    engine::HRESULT QueryInterface(const engine::GUID &iid, void **out) override;
    engine::HRESULT Read(void *data, std::uint32_t size, std::uint32_t *processed) override;
    engine::HRESULT Seek(std::int64_t offset, std::uint32_t origin, std::uint64_t *newPosition) override;
    engine::HRESULT GetSize(std::uint64_t *size) override;
    engine::HRESULT GetProps(std::uint64_t *size, engine::FILETIME *cTime, engine::FILETIME *aTime,
                             engine::FILETIME *mTime, std::uint32_t *attrib) override;

private:
    int m_descriptor = -1;
};

// The engine's answer for a failed system call: errno as the engine's
// Windows-style code, or E_FAIL without one.
engine::HRESULT ErrnoResult();
// Seek of a file descriptor with the engine's origins (begin, current, end).
engine::HRESULT SeekDescriptor(int descriptor, std::int64_t offset, std::uint32_t origin, std::uint64_t *newPosition);

} // namespace archive
} // namespace Zentrova
