/*
 * Packs files into 7z archives and unpacks them by driving the engine's COM-style interfaces. An
 * operation loads the engine, creates a handler and hands it a file stream and a callback, through
 * which the engine asks for items and data. The packing functions meet in UpdateArchive;
 * CompressFileWithPassword gets there by building a command line for RunArchiveCommand. Unpacking
 * measures the header, opens the archive, lets the callback's Prepare judge the listing, and then
 * extracts the items chosen there.
 */
#include "platform/sevenzip/ArchiveClient.h"

#include "platform/sevenzip/CArchiveExtractCallback.h"
#include "platform/sevenzip/CArchiveOpenCallback.h"
#include "platform/sevenzip/CArchiveUpdateCallback.h"
#include "platform/sevenzip/CInFileStream.h"
#include "platform/sevenzip/COutFileStream.h"
#include "platform/sevenzip/SevenZipEngine.h"
#include "platform/sevenzip/SevenZipHeader.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <cstdio>
#include <cstring>

namespace Zentrova {
namespace archive {

namespace {

// Each entry says so on the standard output, apart from the log.
void Mark(const char *line)
{
    std::fputs(line, stdout);
    std::fflush(stdout);
}

void LogPackFailures(const base::LineLog &log, const QStringList &paths)
{
    for (const QString &path : paths)
        ZV_LINE_LOG_INFO(log, QStringLiteral("Error for file: %1").arg(path));
}

// The items through the handler into the archive file, which replaces one of
// that name only when the engine has finished it.
int UpdateArchive(const SevenZipEngine &engine, engine::IOutArchive *handler, const QVector<ArchiveFileItem> &items,
                  const QString &archivePath, CArchiveUpdateCallback *callback)
{
    auto *stream = new COutFileStream;
    ComPtr<COutFileStream> holdStream(stream);
    if (!stream->Create(archivePath)) {
        ZV_LINE_LOG_INFO(engine.Log(), QStringLiteral("can't create archive file"));
        return 1;
    }
    // Prepare has to run before UpdateItems, because the engine asks the callback about items by
    // index. The callback gets addresses, so the engine object and the list must outlive the
    // update; both belong to callers that wait for it.
    callback->Prepare(&engine, &items);
    ComPtr<CArchiveUpdateCallback> holdCallback(callback);
    if (handler->UpdateItems(stream, static_cast<std::uint32_t>(items.size()), callback) != engine::S_OK) {
        ZV_LINE_LOG_INFO(engine.Log(), QStringLiteral("Update Error"));
        return 1;
    }
    // Both earlier returns leave without Commit, so an archive already under that name stays as it
    // was.
    if (!stream->Commit()) {
        ZV_LINE_LOG_INFO(engine.Log(), QStringLiteral("can't create archive file"));
        return 1;
    }
    // The archive is in place by now. Files that could not be read are missing from it, and they
    // turn the answer into 1.
    LogPackFailures(engine.Log(), callback->FailedPaths());
    return callback->FailedPaths().isEmpty() ? 0 : 1;
}

ComPtr<engine::IOutArchive> CreatePacker(const SevenZipEngine &engine)
{
    return ComPtr<engine::IOutArchive>::Adopt(
        engine.Create<engine::IOutArchive>(engine::CLSID_Format7z, engine::IID_IOutArchive));
}

// Solid mode off and the highest level, for the password archives.
engine::HRESULT SetPasswordPackingProperties(const SevenZipEngine &engine, engine::IOutArchive *handler)
{
    void *raw = nullptr;
    if (handler->QueryInterface(engine::IID_ISetProperties, &raw) != engine::S_OK || !raw) {
        ZV_LINE_LOG_INFO(engine.Log(), QStringLiteral("ISetProperties unsupported"));
        // Callers must compare with S_OK: 1 is S_FALSE in COM, which a mere sign test would take
        // for success.
        return 1;
    }
    auto properties = ComPtr<engine::ISetProperties>::Adopt(static_cast<engine::ISetProperties *>(raw));
    // Names and values pair up by index, and vt tells the engine which member of the union to
    // read: s is off, x is 9.
    const wchar_t *const names[] = {L"s", L"x"};
    engine::PROPVARIANT values[2] = {};
    values[0].vt = engine::VT_BOOL;
    values[0].boolVal = engine::VARIANT_FALSE;
    values[1].vt = engine::VT_UI4;
    values[1].ulVal = 9;
    return properties->SetProperties(names, values, 2);
}

// The named files, each under its own name; false after logging the first
// that is missing.
bool CommandItems(const SevenZipEngine &engine, int count, char **arguments, QVector<ArchiveFileItem> &items)
{
    // The first three arguments are the password, the command and the archive path, so with a
    // count of 4 the loop takes arguments[3] alone.
    for (int i = 3; i < count; ++i) {
        const QFileInfo file(QString::fromUtf8(arguments[i]));
        if (!file.isFile()) {
            ZV_LINE_LOG_INFO(engine.Log(), QStringLiteral("Can't find file %1").arg(file.filePath()));
            return false;
        }
        items << ArchiveFileItem::FromFile(file, file.fileName());
    }
    return true;
}

// Without it the engine decodes an item in several threads, each holding its
// share of the item.
bool SetSingleThreadedDecoding(const SevenZipEngine &engine, engine::IInArchive *handler)
{
    void *raw = nullptr;
    if (handler->QueryInterface(engine::IID_ISetProperties, &raw) != engine::S_OK || !raw) {
        ZV_LINE_LOG_INFO(engine.Log(), QStringLiteral("ISetProperties unsupported"));
        return false;
    }
    auto properties = ComPtr<engine::ISetProperties>::Adopt(static_cast<engine::ISetProperties *>(raw));
    const wchar_t *const names[] = {L"mt"};
    engine::PROPVARIANT values[1] = {};
    values[0].vt = engine::VT_UI4;
    values[0].ulVal = 1;
    return properties->SetProperties(names, values, 1) == engine::S_OK;
}

bool OpenForReading(const SevenZipEngine &engine, engine::IInArchive *handler, const QString &archivePath)
{
    // holdStream lets go when this function returns, yet extraction reads the stream later: the
    // reference the engine takes in Open keeps it alive.
    auto *stream = new CInFileStream;
    ComPtr<CInFileStream> holdStream(stream);
    if (!stream->Open(archivePath)) {
        ZV_LINE_LOG_INFO(engine.Log(), QStringLiteral("Can not open archive file"));
        return false;
    }
    ComPtr<CArchiveOpenCallback> openCallback(new CArchiveOpenCallback(engine.Log()));
    if (handler->Open(stream, nullptr, openCallback.Get()) != engine::S_OK) {
        ZV_LINE_LOG_INFO(engine.Log(), QStringLiteral("Can not open archive"));
        return false;
    }
    return true;
}

int ExtractChosen(const SevenZipEngine &engine, engine::IInArchive *handler, CArchiveExtractCallback *callback)
{
    ComPtr<CArchiveExtractCallback> holdCallback(callback);
    // Prepare has filled the list by now. An empty one skips the engine, and the answer then rests
    // on the error count.
    const QVector<std::uint32_t> &chosen = callback->ChosenItems();
    const engine::HRESULT result =
        chosen.isEmpty() ? engine::S_OK
                         : handler->Extract(chosen.constData(), static_cast<std::uint32_t>(chosen.size()), 0, callback);
    callback->Finish();
    if (result != engine::S_OK) {
        ZV_LINE_LOG_INFO(engine.Log(), QStringLiteral("Extract Error"));
        return 1;
    }
    return callback->ErrorCount() == 0 ? 0 : 1;
}

} // namespace

void CollectFolderItems(const QString &workingFolder, const QString &folder, QVector<ArchiveFileItem> &items)
{
    // cleanPath drops a trailing slash, which would otherwise double in the names: with folder
    // data/ the file x/y.txt becomes data/x/y.txt.
    const QString name = QDir::cleanPath(folder);
    const QDir root(QDir(workingFolder).filePath(name));
    QStringList paths;
    QDirIterator files(root.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext())
        paths << root.relativeFilePath(files.next());
    // The iterator gives files in no fixed order; sorting makes the same tree give the same item
    // order.
    paths.sort();
    for (const QString &path : paths)
        items << ArchiveFileItem::FromFile(QFileInfo(root.filePath(path)), name + QLatin1Char('/') + path);
}

int CompressFiles(const EngineSetup &setup, const QString &archivePath, const QStringList &folders,
                  const QString &workingFolder, CArchiveUpdateCallback *callback)
{
    Mark("start compress\n");
    QVector<ArchiveFileItem> items;
    for (const QString &folder : folders)
        CollectFolderItems(workingFolder, folder, items);
    return CompressToArchive(setup, items, archivePath, callback) == 0 ? 0 : 1;
}

int CompressToArchive(const EngineSetup &setup, const QVector<ArchiveFileItem> &items, const QString &archivePath,
                      CArchiveUpdateCallback *callback)
{
    Mark("start compress\n");
    // Declared before the handler and so destroyed after it: releasing the handler still runs code
    // of the engine library.
    const SevenZipEngine engine(setup);
    if (!engine.IsLoaded())
        return 1;
    const ComPtr<engine::IOutArchive> handler = CreatePacker(engine);
    if (!handler)
        return 1;
    CArchiveUpdateCallback own;
    return UpdateArchive(engine, handler.Get(), items, archivePath, callback ? callback : &own);
}

bool CompressFileWithPassword(const EngineSetup &setup, const QString &archivePath, const QString &filePath,
                              const QString &password)
{
    if (password.isEmpty()) {
        ZV_LINE_LOG_INFO(*setup.log, QStringLiteral("Password is not defined"));
        return false;
    }
    // arguments holds bare pointers into texts, so the byte arrays must stay alive and unchanged
    // until the command returns. That is also why the password bytes are overwritten after the
    // call and not before.
    QByteArray texts[] = {password.toUtf8(), QByteArrayLiteral("a"), archivePath.toUtf8(), filePath.toUtf8()};
    char *arguments[] = {texts[0].data(), texts[1].data(), texts[2].data(), texts[3].data()};
    const bool packed = RunArchiveCommand(setup, 4, arguments) == 0;
    texts[0].fill('\0');
    return packed;
}

int RunArchiveCommand(const EngineSetup &setup, int count, char **arguments)
{
    Mark("test start");
    const SevenZipEngine engine(setup);
    if (!engine.IsLoaded())
        return 1;
    // The count is tested first, since arguments[1] exists from a count of 2 on. The command must
    // be the single letter a or A; a word such as add is refused.
    if (count < 2 || std::strlen(arguments[1]) != 1 || (arguments[1][0] != 'a' && arguments[1][0] != 'A')) {
        ZV_LINE_LOG_INFO(engine.Log(), QStringLiteral("incorrect command"));
        return 1;
    }
    if (count <= 3) {
        ZV_LINE_LOG_INFO(engine.Log(), QStringLiteral("params number is not valid"));
        return 1;
    }
    QVector<ArchiveFileItem> items;
    if (!CommandItems(engine, count, arguments, items))
        return 1;
    const ComPtr<engine::IOutArchive> handler = CreatePacker(engine);
    if (!handler)
        return 1;
    const engine::HRESULT properties = SetPasswordPackingProperties(engine, handler.Get());
    if (properties != engine::S_OK)
        return properties;
    CArchiveUpdateCallback callback;
    callback.SetPassword(QString::fromUtf8(arguments[0]));
    return UpdateArchive(engine, handler.Get(), items, QString::fromUtf8(arguments[2]), &callback);
}

int ExtractArchive(const EngineSetup &setup, const QString &outputFolder, const QString &archivePath,
                   CArchiveExtractCallback *callback, const ExtractLimits &limits)
{
    Mark("start Uncompress\n");
    const SevenZipEngine engine(setup);
    if (!engine.IsLoaded())
        return 1;
    // Measured from the file itself before a handler exists, as the engine would decode the header
    // while opening. A size equal to the limit passes: with the default, 16777216 bytes go on and
    // 16777217 are refused.
    const qint64 headerBytes = SevenZipHeader::DecodedBytes(archivePath);
    if (headerBytes > limits.maxHeaderBytes) {
        ZV_LINE_LOG_INFO(engine.Log(), QStringLiteral("Archive header refused: %1 bytes decoded").arg(headerBytes));
        return 1;
    }
    const auto handler = ComPtr<engine::IInArchive>::Adopt(
        engine.Create<engine::IInArchive>(engine::CLSID_Format7z, engine::IID_IInArchive));
    if (!handler || !SetSingleThreadedDecoding(engine, handler.Get())
        || !OpenForReading(engine, handler.Get(), archivePath))
        return 1;
    CArchiveExtractCallback own;
    CArchiveExtractCallback *extract = callback ? callback : &own;
    // Prepare reads the listing, so the archive must be open; it also makes the choice
    // ExtractChosen uses. A refusal gives 1 with no item extracted, but still passes through
    // Finish and Close below.
    const bool safe = extract->Prepare(&engine, handler.Get(), outputFolder, limits.maxBytes, limits.maxItems);
    const int result = safe ? ExtractChosen(engine, handler.Get(), extract) : 1;
    // After an extraction this is the second Finish, after a refusal the first, so Finish has to
    // bear repeated calls.
    extract->Finish();
    handler->Close();
    return result;
}

} // namespace archive
} // namespace Zentrova
