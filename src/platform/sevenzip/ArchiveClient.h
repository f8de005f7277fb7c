#pragma once

#include <QString>
#include <QStringList>

namespace Zentrova {
namespace archive {

class CArchiveUpdateCallback;

// Packs 7z archives with the 7z program of p7zip-full, whatever the archive's
// extension. An existing archive of that name is replaced; a failed run
// leaves none. Names in the archive stay UTF-8.

// Every file under the folders (paths relative to workingFolder, which the
// program runs in; the caller's own current folder is left alone), with the
// engine's default settings. 0 on success, 1 on failure. callback may be null.
int CompressFiles(const QString &archivePath, const QStringList &folders, const QString &workingFolder,
                  CArchiveUpdateCallback *callback);
// One file, under its own name, encrypted with password (7zAES, solid mode
// off, level 9). The password goes to the program's standard input, never on
// its command line or into a log.
bool CompressFileWithPassword(const QString &archivePath, const QString &filePath, const QString &password);

} // namespace archive
} // namespace Zentrova
