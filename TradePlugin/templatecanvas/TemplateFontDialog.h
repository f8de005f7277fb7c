#pragma once

#include <Qt>

class QFont;

namespace Zentrova {
namespace trade {

// Asks for an item's font in Qt's own dialog, never the desktop's, which
// differs by desktop and escapes the tests. True, with chosen set, when the
// dialog was accepted with one family (split at commas with parts): a family
// list cannot be written back as one template font.
bool AskTemplateFont(const QFont &initial, Qt::SplitBehavior parts, QFont *chosen);

} // namespace trade
} // namespace Zentrova
