#pragma once

#include <QString>

namespace Zentrova {
namespace core {
namespace ui {

// The picture every top-level window shows as its icon, from the skin.
QString SkinLogoPath();

// What a freshly loaded skin changes for the whole application: its style
// sheets and the window icon of every top-level window.
void ApplySkinLooks(const QString &styleSheet);

} // namespace ui
} // namespace core
} // namespace Zentrova
