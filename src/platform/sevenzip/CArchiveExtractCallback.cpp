/*
 * Chooses the items of an opened archive to unpack and writes them as files below one folder.
 * Prepare goes first: it checks the items, refuses the archive or fills the list of chosen ones,
 * and sets the byte budget shared by the output streams. During the run GetStream opens an item's
 * output and SetOperationResult commits or cancels it. The current item, its full path and its
 * open stream stay in members between these calls, so one item is handled at a time. Finish drops
 * an output still open and releases the archive.
 */
#include "platform/sevenzip/CArchiveExtractCallback.h"

#include "platform/sevenzip/ArchiveFileItem.h"
#include "platform/sevenzip/CArchiveOpenCallback.h"
#include "platform/sevenzip/SevenZipEngine.h"
#include "platform/unzip/UnZipFile.h"

#include <QDir>
#include <QHash>
#include <QFileInfo>

namespace Zentrova {
namespace archive {

namespace {

// The file type is one value within these bits of a Unix mode, so the mask goes on before the
// comparison with a link.
const std::uint32_t kUnixFileTypeMask = 0170000;
const std::uint32_t kUnixSymbolicLink = 0120000;

// One property of an archive item, cleared by the engine's own function.
class ItemProperty
{
public:
    ItemProperty(const SevenZipEngine *engine, engine::IInArchive *archive, std::uint32_t index, engine::PROPID id)
        : m_engine(engine)
    {
        // A failed read is treated as an empty property, so callers handle missing and unreadable
        // values as one case.
        if (archive->GetProperty(index, id, &m_value) != engine::S_OK)
            m_value.vt = engine::VT_EMPTY;
    }
    ~ItemProperty() { m_engine->ClearVariant(&m_value); }
    ItemProperty(const ItemProperty &) = delete;
    ItemProperty &operator=(const ItemProperty &) = delete;

    const engine::PROPVARIANT &Value() const { return m_value; }
    bool IsText() const { return m_value.vt == engine::VT_BSTR && m_value.bstrVal; }
    QString Text() const { return IsText() ? QString::fromWCharArray(m_value.bstrVal) : QString(); }

private:
    const SevenZipEngine *m_engine;
    engine::PROPVARIANT m_value{};
};

QString ResultReason(std::int32_t result)
{
    static const char *const reasons[] = {"Unsupported Method",
                                          "Data Error",
                                          "CRC Failed",
                                          "Unavailable data",
                                          "Unexpected end of data",
                                          "There are some data after the end of the payload data",
                                          "Is not archive",
                                          "Headers Error"};
    // The codes begin at 1 and the table at 0, so 3 gives "CRC Failed". A code outside 1 to 8 is
    // logged as a bare number.
    if (result >= 1 && result <= 8)
        return QStringLiteral("Error : %1").arg(QLatin1String(reasons[result - 1]));
    return QStringLiteral("Error #%1").arg(result);
}

} // namespace

CArchiveExtractCallback::~CArchiveExtractCallback()
{
    Finish();
}

void CArchiveExtractCallback::SetProgressBar(QObject *bar)
{
    m_progress.SetBar(bar);
}

void CArchiveExtractCallback::SetIncludedFolders(const QStringList &folders)
{
    m_includedFolders = folders;
}

bool CArchiveExtractCallback::Prepare(const SevenZipEngine *engine, engine::IInArchive *archive,
                                      const QString &outputFolder, qint64 maxBytes, quint32 maxItems)
{
    // An object prepared before may still hold an output and an archive; both are let go before
    // the members are replaced.
    Finish();
    m_engine = engine;
    m_archive = archive;
    // This reference keeps the archive alive until Finish gives it back, also when a check below
    // returns false.
    m_archive->AddRef();
    // The closing slash lets GetStream append an item's path as it is.
    m_outputFolder = QDir(outputFolder).absolutePath() + QLatin1Char('/');
    m_errors = 0;
    m_chosen.clear();
    std::uint32_t count = 0;
    if (archive->GetNumberOfItems(&count) != engine::S_OK)
        return false;
    if (count > maxItems) {
        ZV_LINE_LOG_INFO(m_engine->Log(), QStringLiteral("Archive holds too many items: %1").arg(count));
        return false;
    }
    quint64 written = 0;
    quint64 decoded = 0;
    if (!ChooseItems(count, written, decoded))
        return false;
    // Each output stream gets a pointer to this one number, so the limit spans the whole run and
    // not a single file. The sums checked below come from the sizes the archive states.
    m_remainingBytes = maxBytes;
    if (written > static_cast<quint64>(maxBytes) || decoded > static_cast<quint64>(maxBytes)) {
        ZV_LINE_LOG_INFO(m_engine->Log(),
                         QStringLiteral("Archive holds too much data: %1 bytes, %2 decoded").arg(written).arg(decoded));
        return false;
    }
    return true;
}

// Every item's path checked, the included ones chosen: what they take
// written, and what decoding must pass through to reach them, each solid
// block up to its last chosen item.
bool CArchiveExtractCallback::ChooseItems(std::uint32_t count, quint64 &written, quint64 &decoded)
{
    QHash<qint64, quint64> blockSoFar;
    QHash<qint64, quint64> blockNeeded;
    for (std::uint32_t index = 0; index < count; ++index) {
        ItemInfo item;
        // This runs before the choice of folders, so one refused path or link turns down the whole
        // archive, even if that item would have been skipped.
        if (!ReadItem(index, item) || !UnZipFile::IsSafeEntryName(item.path) || item.isLink) {
            ZV_LINE_LOG_INFO(m_engine->Log(), QStringLiteral("Refused archive item %1").arg(item.path));
            return false;
        }
        // A size no sum of items can wrap past.
        const quint64 size = qMin(item.size, quint64(1) << 40);
        // Items of one block share a running sum. An item without a block gets a key of its own:
        // index 0 gives -1 and index 5 gives -6, which no block number can equal, as those are not
        // negative.
        quint64 &soFar = blockSoFar[item.block < 0 ? -1 - qint64(index) : item.block];
        soFar += size;
        if (!IsIncluded(item.path)) {
            ZV_LINE_LOG_INFO(m_engine->Log(), QStringLiteral("Skipping    %1").arg(item.path));
            continue;
        }
        written += size;
        // Each chosen item overwrites the sum, so the last one in a block counts. With sizes 10,
        // 20 and 30 in one block and only the second chosen, written grows by 20 and the block
        // needs 30: the first must be decoded on the way, the third not.
        blockNeeded[item.block < 0 ? -1 - qint64(index) : item.block] = soFar;
        m_chosen << index;
    }
    for (const quint64 needed : qAsConst(blockNeeded))
        decoded += needed;
    return true;
}

bool CArchiveExtractCallback::ReadItem(std::uint32_t index, ItemInfo &item) const
{
    const ItemProperty path(m_engine, m_archive, index, engine::kpidPath);
    // A missing path gets a fixed name below, but one of a type other than text fails the item,
    // and with it Prepare.
    if (path.Value().vt != engine::VT_EMPTY && !path.IsText())
        return false;
    item.path = path.IsText() ? path.Text() : QStringLiteral("[Content]");
    const ItemProperty isDirectory(m_engine, m_archive, index, engine::kpidIsDir);
    item.isDirectory = isDirectory.Value().vt == engine::VT_BOOL && isDirectory.Value().boolVal != 0;
    const ItemProperty size(m_engine, m_archive, index, engine::kpidSize);
    item.size = size.Value().vt == engine::VT_UI8 ? size.Value().uhVal : 0;
    const ItemProperty block(m_engine, m_archive, index, engine::kpidBlock);
    item.block = block.Value().vt == engine::VT_UI4 ? qint64(block.Value().ulVal) : -1;
    const ItemProperty modified(m_engine, m_archive, index, engine::kpidMTime);
    item.modified = modified.Value().vt == engine::VT_FILETIME ? FromFileTime(modified.Value().filetime) : QDateTime();
    const ItemProperty attributes(m_engine, m_archive, index, engine::kpidAttrib);
    const std::uint32_t attrib = attributes.Value().vt == engine::VT_UI4 ? attributes.Value().ulVal : 0;
    // With the extension bit set, the upper 16 bits hold the Unix mode. An upper half of 0xA1FF is
    // 0120777 in octal; masked it leaves 0120000, a symbolic link.
    const bool unixLink = (attrib & engine::kAttribUnixExtension)
                          && ((attrib >> 16) & kUnixFileTypeMask) == kUnixSymbolicLink;
    // A link may also show only by its target, so a non-empty target of either kind counts,
    // whatever the attributes say.
    item.isLink = unixLink || !ItemProperty(m_engine, m_archive, index, engine::kpidSymLink).Text().isEmpty()
                  || !ItemProperty(m_engine, m_archive, index, engine::kpidHardLink).Text().isEmpty();
    return true;
}

bool CArchiveExtractCallback::IsIncluded(const QString &path) const
{
    if (m_includedFolders.isEmpty())
        return true;
    for (const QString &folder : m_includedFolders) {
        // The added slash makes the match end at a folder's name: docs takes in docs itself and
        // docs/a.txt, but not docs2/a.txt. Case matters.
        if (path == folder || path.startsWith(folder + QLatin1Char('/')))
            return true;
    }
    return false;
}

// Both pointers are null afterwards, so a further call does nothing. Prepare and the destructor
// rely on that, as they call this whether or not a run took place.
void CArchiveExtractCallback::Finish()
{
    EndOutput(false);
    if (m_archive)
        m_archive->Release();
    m_archive = nullptr;
}

engine::HRESULT CArchiveExtractCallback::QueryInterface(const engine::GUID &iid, void **out)
{
    // IUnknown must be answered with the same pointer each time it is asked for, so it is tied to
    // one of the two bases. IProgress is part of the extract interface and shares its pointer.
    if (iid == engine::IID_IUnknown || iid == engine::IID_IProgress || iid == engine::IID_IArchiveExtractCallback)
        return Answer<engine::IArchiveExtractCallback>(out);
    if (iid == engine::IID_ICryptoGetTextPassword)
        return Answer<engine::ICryptoGetTextPassword>(out);
    return NoInterface(out);
}

engine::HRESULT CArchiveExtractCallback::SetTotal(std::uint64_t total)
{
    m_progress.SetTotal(total);
    return engine::S_OK;
}

engine::HRESULT CArchiveExtractCallback::SetCompleted(const std::uint64_t *completed)
{
    if (completed)
        m_progress.SetCompleted(*completed, false);
    return engine::S_OK;
}

engine::HRESULT CArchiveExtractCallback::GetStream(std::uint32_t index, engine::ISequentialOutStream **out,
                                                   std::int32_t askExtractMode)
{
    *out = nullptr;
    // An output still open here got no result for its item, so it is dropped and not kept as
    // whole. This must come before OpenOutput sets m_output anew, or the old stream's reference
    // would be lost.
    EndOutput(false);
    // Read in every mode, even when no stream is handed out, because PrepareOperation and
    // SetOperationResult log m_item.path.
    if (!ReadItem(index, m_item))
        return engine::E_FAIL;
    if (askExtractMode != engine::kExtractModeExtract)
        return engine::S_OK;
    // Prepare has checked every path; the engine names only chosen items here.
    m_fullPath = m_outputFolder + m_item.path;
    // An archive need not list a folder ahead of the files in it, so a file's parent is made here
    // too: for a/b.txt that is a. mkpath also succeeds when the folder exists.
    const QString folder = m_item.isDirectory ? m_fullPath : QFileInfo(m_fullPath).path();
    if (!QDir().mkpath(folder)) {
        ZV_LINE_LOG_INFO(m_engine->Log(), QStringLiteral("Can not open output file %1").arg(m_fullPath));
        return engine::E_ABORT;
    }
    if (m_item.isDirectory)
        return engine::S_OK;
    return OpenOutput(m_fullPath, out);
}

engine::HRESULT CArchiveExtractCallback::OpenOutput(const QString &fullPath, engine::ISequentialOutStream **out)
{
    auto *stream = new COutFileStream(&m_remainingBytes);
    // This reference is for m_output and the one taken further down is for the engine. EndOutput
    // can so still commit or cancel after the engine has released its own.
    stream->AddRef();
    if (!stream->Create(fullPath)) {
        stream->Release();
        ZV_LINE_LOG_INFO(m_engine->Log(), QStringLiteral("Can not open output file %1").arg(fullPath));
        return engine::E_ABORT;
    }
    m_output = stream;
    stream->AddRef();
    *out = stream;
    return engine::S_OK;
}

void CArchiveExtractCallback::EndOutput(bool whole)
{
    if (!m_output)
        return;
    // Only a whole file is committed, with the item's modification time, so m_item must still
    // describe this output when the call is made.
    if (!whole)
        m_output->Cancel();
    else if (!m_output->Commit(m_item.modified)) {
        ++m_errors;
        ZV_LINE_LOG_INFO(m_engine->Log(), QStringLiteral("Can not close output file %1").arg(m_fullPath));
    }
    m_output->Release();
    m_output = nullptr;
}

engine::HRESULT CArchiveExtractCallback::PrepareOperation(std::int32_t askExtractMode)
{
    // The words are padded to one width, so that the paths line up in the log.
    const QString action = askExtractMode == engine::kExtractModeExtract ? QStringLiteral("Extracting  ")
                           : askExtractMode == engine::kExtractModeTest  ? QStringLiteral("Testing     ")
                                                                         : QStringLiteral("Skipping    ");
    ZV_LINE_LOG_INFO(m_engine->Log(), action + m_item.path);
    return engine::S_OK;
}

engine::HRESULT CArchiveExtractCallback::SetOperationResult(std::int32_t result)
{
    if (result != engine::kOperationOK) {
        ++m_errors;
        ZV_LINE_LOG_INFO(m_engine->Log(), QStringLiteral("%1  :  %2").arg(m_item.path, ResultReason(result)));
    }
    // EndOutput returns nothing, so a failed commit shows only as a raised count. The count is
    // read after a bad result was added: a CRC failure makes it 1 before and after, which returns
    // S_OK and lets the engine go on. A failed commit moves it from 0 to 1 and returns E_FAIL.
    const quint64 before = m_errors;
    EndOutput(result == engine::kOperationOK);
    return m_errors == before ? engine::S_OK : engine::E_FAIL;
}

engine::HRESULT CArchiveExtractCallback::CryptoGetTextPassword(engine::BSTR *password)
{
    return RefusePassword(password, m_engine->Log());
}

} // namespace archive
} // namespace Zentrova
