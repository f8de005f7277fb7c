/*
 * Engine output goes into a temporary file next to the target, and Commit renames that file over
 * the target. Create has to succeed before Write, Seek, SetSize or Commit, since those work on the
 * descriptor it opens. A stream destroyed without a Commit removes its temporary file through
 * Cancel.
 */
#include "platform/sevenzip/COutFileStream.h"

#include "platform/sevenzip/CInFileStream.h"

#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Zentrova {
namespace archive {

COutFileStream::COutFileStream(qint64 *remaining)
    : m_remaining(remaining)
{
}

COutFileStream::~COutFileStream()
{
    Cancel();
}

bool COutFileStream::Create(const QString &path)
{
    m_path = QFile::encodeName(path);
    // mkostemp fills in the six X's in place, so afterwards this buffer holds the real name that
    // Commit renames and Cancel unlinks.
    m_temporaryPath = m_path + ".XXXXXX";
    m_descriptor = mkostemp(m_temporaryPath.data(), O_CLOEXEC);
    return m_descriptor >= 0;
}

bool COutFileStream::Commit(const QDateTime &modified)
{
    bool done = fchmod(m_descriptor, S_IRUSR | S_IWUSR) == 0;
    if (done && modified.isValid()) {
        const qint64 ms = modified.toMSecsSinceEpoch();
        const timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000}};
        done = futimens(m_descriptor, times) == 0;
    }
    // The file is closed even after a failed step, so the descriptor does not leak; an error from
    // close also prevents the rename.
    done = close(m_descriptor) == 0 && done;
    // With -1 here, the Cancel run by the destructor leaves the committed file alone.
    m_descriptor = -1;
    done = done && rename(m_temporaryPath.constData(), m_path.constData()) == 0;
    if (!done)
        unlink(m_temporaryPath.constData());
    return done;
}

void COutFileStream::Cancel()
{
    if (m_descriptor < 0)
        return;
    close(m_descriptor);
    unlink(m_temporaryPath.constData());
    m_descriptor = -1;
}

engine::HRESULT COutFileStream::QueryInterface(const engine::GUID &iid, void **out)
{
    if (iid == engine::IID_IUnknown || iid == engine::IID_ISequentialOutStream || iid == engine::IID_IOutStream)
        return Answer<engine::IOutStream>(out);
    return NoInterface(out);
}

engine::HRESULT COutFileStream::Write(const void *data, std::uint32_t size, std::uint32_t *processed)
{
    if (processed)
        *processed = 0;
    // The whole request is checked before a byte is written: with 100 left, 100 bytes pass and 101
    // fail.
    if (m_remaining && *m_remaining < static_cast<qint64>(size))
        return engine::E_FAIL;
    ssize_t count = -1;
    do {
        count = write(m_descriptor, data, size);
    } while (count < 0 && errno == EINTR);
    if (count < 0)
        return ErrnoResult();
    m_written += static_cast<quint64>(count);
    if (m_remaining)
        *m_remaining -= count;
    // A short write still returns S_OK; the engine learns from this count how much is left to
    // send.
    if (processed)
        *processed = static_cast<std::uint32_t>(count);
    return engine::S_OK;
}

engine::HRESULT COutFileStream::Seek(std::int64_t offset, std::uint32_t origin, std::uint64_t *newPosition)
{
    return SeekDescriptor(m_descriptor, offset, origin, newPosition);
}

engine::HRESULT COutFileStream::SetSize(std::uint64_t newSize)
{
    return ftruncate(m_descriptor, static_cast<off_t>(newSize)) == 0 ? engine::S_OK : ErrnoResult();
}

} // namespace archive
} // namespace Zentrova
