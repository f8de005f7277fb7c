/*
 * Lets the engine read a regular file through a plain descriptor. Open must succeed before the
 * stream is read, sought or asked for its properties, as these calls all use that descriptor; the
 * destructor closes it. Failed system calls are turned into the engine's result codes by
 * ErrnoResult, which must run before another call changes errno.
 */
#include "platform/sevenzip/CInFileStream.h"

#include "platform/sevenzip/ArchiveFileItem.h"

#include <QDateTime>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Zentrova {
namespace archive {

namespace {

engine::FILETIME StatTime(const timespec &time)
{
    // Parts of a millisecond are cut off: 2 s and 1999999 ns give 2001 ms.
    return ToFileTime(QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(time.tv_sec) * 1000 + time.tv_nsec / 1000000));
}

} // namespace

engine::HRESULT ErrnoResult()
{
    const int code = errno;
    // The errno goes into the low 16 bits of a Windows-style failure code: ENOENT, which is 2,
    // gives 0x80070002.
    return code > 0 ? static_cast<engine::HRESULT>(0x80070000u | (static_cast<unsigned>(code) & 0xFFFFu))
                    : engine::E_FAIL;
}

engine::HRESULT SeekDescriptor(int descriptor, std::int64_t offset, std::uint32_t origin, std::uint64_t *newPosition)
{
    // The engine's origins 0, 1 and 2 index this table, so its order must stay; a higher origin is
    // refused before the lookup.
    static const int whence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    if (origin > 2)
        return engine::STG_E_INVALIDFUNCTION;
    const off_t position = lseek(descriptor, static_cast<off_t>(offset), whence[origin]);
    if (position < 0)
        return ErrnoResult();
    if (newPosition)
        *newPosition = static_cast<std::uint64_t>(position);
    return engine::S_OK;
}

CInFileStream::~CInFileStream()
{
    if (m_descriptor >= 0)
        close(m_descriptor);
}

bool CInFileStream::Open(const QString &path)
{
    m_descriptor = open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    struct stat status {};
    // A folder can be opened for reading too, so the type is checked on the open descriptor. After
    // a false return the descriptor may still be open, and the destructor closes it.
    return m_descriptor >= 0 && fstat(m_descriptor, &status) == 0 && S_ISREG(status.st_mode);
}

engine::HRESULT CInFileStream::QueryInterface(const engine::GUID &iid, void **out)
{
    if (iid == engine::IID_IUnknown || iid == engine::IID_ISequentialInStream || iid == engine::IID_IInStream)
        return Answer<engine::IInStream>(out);
    if (iid == engine::IID_IStreamGetSize)
        return Answer<engine::IStreamGetSize>(out);
    if (iid == engine::IID_IStreamGetProps)
        return Answer<engine::IStreamGetProps>(out);
    return NoInterface(out);
}

engine::HRESULT CInFileStream::Read(void *data, std::uint32_t size, std::uint32_t *processed)
{
    ssize_t count = -1;
    // A read interrupted by a signal moved no bytes and is repeated. A count of 0 is the end of
    // the file, reported as S_OK with nothing processed.
    do {
        count = read(m_descriptor, data, size);
    } while (count < 0 && errno == EINTR);
    if (processed)
        *processed = count > 0 ? static_cast<std::uint32_t>(count) : 0;
    return count < 0 ? ErrnoResult() : engine::S_OK;
}

engine::HRESULT CInFileStream::Seek(std::int64_t offset, std::uint32_t origin, std::uint64_t *newPosition)
{
    return SeekDescriptor(m_descriptor, offset, origin, newPosition);
}

engine::HRESULT CInFileStream::GetSize(std::uint64_t *size)
{
    return GetProps(size, nullptr, nullptr, nullptr, nullptr);
}

engine::HRESULT CInFileStream::GetProps(std::uint64_t *size, engine::FILETIME *cTime, engine::FILETIME *aTime,
                                        engine::FILETIME *mTime, std::uint32_t *attrib)
{
    struct stat status {};
    if (fstat(m_descriptor, &status) != 0)
        return ErrnoResult();
    if (size)
        *size = static_cast<std::uint64_t>(status.st_size);
    // The st_ctim field of stat is the last status change and not the creation, so the
    // modification time is given instead.
    if (cTime)
        *cTime = StatTime(status.st_mtim);
    if (aTime)
        *aTime = StatTime(status.st_atim);
    if (mTime)
        *mTime = StatTime(status.st_mtim);
    if (attrib)
        *attrib = engine::kAttribArchive;
    return engine::S_OK;
}

} // namespace archive
} // namespace Zentrova
