#pragma once

#include <QString>

namespace Zentrova {
namespace markpane {

// The description's local pictures go to the marketplace only from the
// user's pictures folder. A picture inserted from elsewhere is copied there,
// named after its content, so inserting it twice makes one file. The path in
// folder; path itself when it already lies there; empty when the copy fails.
QString PictureInFolder(const QString &path, const QString &folder);

// Whether path names a file inside folder (both resolved, links followed).
bool IsInFolder(const QString &path, const QString &folder);

} // namespace markpane
} // namespace Zentrova
