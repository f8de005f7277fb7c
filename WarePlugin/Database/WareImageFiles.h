#pragma once

#include <QString>
#include <QStringList>

namespace Zentrova {
namespace ware {

// Picture names of goods come from the marketplace, imports and the editor:
// either an address or the name of a file in the current user's pictures
// folder. Only the latter may ever be opened or removed as a file.

// The goods pictures the marketplace takes: at most 1 MiB, 800 × 800 pixels.
const qint64 kMaxWareImageBytes = 0x100000;
const int kWareImageSide = 800;

// A name with the http or https scheme, in any case.
bool IsRemoteImageName(const QString &name);
// One plain file name: no separator, no "..", no scheme or drive colon.
bool IsLocalImageName(const QString &name);
// The file of a local name in the given user's pictures folder; empty for
// any other name or without that folder.
QString LocalImageFilePath(const QString &uid, const QString &name);
// The lower-case hexadecimal MD5 that picture file names are made of. The
// names were always hashed as the 8-bit text of Chinese Windows (GB18030), so
// the same picture keeps its name across versions.
QString ImageNameDigest(const QString &text);
// Removes the files of the local names among names from the current user's
// pictures folder; addresses and other names are left alone.
void RemoveLocalImageFiles(const QStringList &names);

} // namespace ware
} // namespace Zentrova
