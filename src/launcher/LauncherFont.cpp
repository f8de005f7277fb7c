#include "launcher/LauncherFont.h"

#include <QStringList>

namespace Zentrova {
namespace launcher {

QFont SongFont(int pixelSize)
{
    QFont font;
    // Noto Serif CJK is the Song face shipped with the system; the sans face covers its absence.
    font.setFamilies({QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Sans CJK SC")});
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Normal);
    return font;
}

} // namespace launcher
} // namespace Zentrova
