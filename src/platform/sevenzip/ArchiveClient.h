#pragma once

#include "platform/sevenzip/ArchiveFileItem.h"
#include "platform/sevenzip/EngineSetup.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace Zentrova {
namespace archive {

class CArchiveExtractCallback;
class CArchiveUpdateCallback;

// What an unpacking may write at most, checked from the archive's listing.
struct ExtractLimits
{
    // What the chosen items take, and what must be decoded to reach them:
    // every item of a solid block up to the last one chosen.
    qint64 maxBytes = 512LL * 1024 * 1024;
    quint32 maxItems = 65536;
    // What the header takes decoded, which the engine holds whole.
    qint64 maxHeaderBytes = 16LL * 1024 * 1024;
};

// Packs and unpacks 7z archives, whatever their extension, through the 7-Zip
// engine library (SevenZipEngine), loaded for each operation. A written
// archive replaces one of the same name only when the engine has finished
// it. Paths and passwords reach the engine as Unicode; a password never
// reaches a log. Each operation loads the engine its setup names and writes
// its lines to the setup's log.

// Every file under the folders (paths relative to workingFolder; the
// process's current folder is left alone, other threads resolve paths
// against it), named in the archive by those relative paths, with the
// engine's default settings. 0 on success, 1 on failure, also when a file
// could not be read and was left out. callback may be null.
int CompressFiles(const EngineSetup &setup, const QString &archivePath, const QStringList &folders,
                  const QString &workingFolder, CArchiveUpdateCallback *callback);
// The items into a new archive; 0 on success, 1 on failure.
int CompressToArchive(const EngineSetup &setup, const QVector<ArchiveFileItem> &items, const QString &archivePath,
                      CArchiveUpdateCallback *callback);
// One file, under its own name, encrypted with password (7zAES, solid mode
// off, level 9).
bool CompressFileWithPassword(const EngineSetup &setup, const QString &archivePath, const QString &filePath,
                              const QString &password);
// arguments: password, command ("a", pack, is the only one), archive path,
// then the files to pack, each under its own name; texts in UTF-8. 0 on
// success, 1 on failure, or the engine's answer to the packing settings.
int RunArchiveCommand(const EngineSetup &setup, int count, char **arguments);
// Unpacks the archive into outputFolder; 0 on success, 1 on failure. An
// archive whose header declares more than the limit decoded is refused
// before the engine opens it; one with an item that would land outside the
// folder, a link, more items or more bytes written or decoded than the
// limits is refused before anything is decoded; a damaged item fails the
// whole operation. The engine decodes in
// one thread: its threads would hold about an item's size in memory.
// callback may be null.
int ExtractArchive(const EngineSetup &setup, const QString &outputFolder, const QString &archivePath,
                   CArchiveExtractCallback *callback, const ExtractLimits &limits = ExtractLimits());
// Appends every file below workingFolder/folder, named folder/… with "/"
// between folders; folders themselves are no items, so empty ones are not
// packed.
void CollectFolderItems(const QString &workingFolder, const QString &folder, QVector<ArchiveFileItem> &items);

} // namespace archive
} // namespace Zentrova
