#pragma once

#include <QSize>
#include <QString>

namespace Zentrova {
namespace ware {

// True when path names a picture whose width and height lie within minimum
// and maximum, bounds included; the size is read from the file's header.
bool CheckImageSize(const QSize &minimum, const QString &path, const QSize &maximum);

} // namespace ware
} // namespace Zentrova
