#pragma once

#include <QFont>

namespace Zentrova {
namespace launcher {

// The Song face of the launcher's texts at a pixel height, weight 400.
QFont SongFont(int pixelSize);

} // namespace launcher
} // namespace Zentrova
