#pragma once

#include <QString>

namespace Zentrova {
namespace ware {

// The goods plug-in's picture pickers open where the current user's last
// pick came from, kept in the user's ware.ini.

// The remembered folder; "/" when nothing is remembered or there is no ini.
QString ImagePickStartFolder();
// Remembers the folder of the picked file; nothing without an ini.
void RememberImagePickFolder(const QString &file);

} // namespace ware
} // namespace Zentrova
