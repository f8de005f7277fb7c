#pragma once

#include "platform/sevenzip/ArchiveClient.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace Zentrova {
namespace archive {

// The decoder host's unpacking of a 7z archive: the program's request (the
// engine's path, the folders, the choice and limits, no password) and the
// host's answer, the lines its unpacking logged, one a line in UTF-8.
namespace ArchiveWire {

constexpr const char *kUnpack = "unpack 7z";
constexpr const char *kUnpacked = "unpacked";
constexpr const char *kFailed = "unpacking failed";

struct Request
{
    QString libraryPath;
    QString outputFolder;
    QString archivePath;
    // Empty for every item.
    QStringList includedFolders;
    ExtractLimits limits;
};

QByteArray WriteRequest(const Request &request);
bool ReadRequest(const QByteArray &bytes, Request &request);

} // namespace ArchiveWire
} // namespace archive
} // namespace Zentrova
