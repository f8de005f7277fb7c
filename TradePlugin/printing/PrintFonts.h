#pragma once

#include "TradePlugin/core/TemplateItemInfo.h"

#include <QFont>
#include <QStringList>

namespace Zentrova {
namespace trade {

// Fonts of printed pages. A CJK font alone prints digits and Latin letters
// that PDF readers cannot extract, so each list puts a Latin family first
// and the CJK one after it for the characters the first lacks.
class PrintFonts
{
public:
    static QStringList SansFamilies();
    static QStringList SerifFamilies();
    // The families for a template's font name: the Song faces print serif.
    static QStringList FamiliesFor(const QString &templateFont);
    // Fixed layouts.
    static QFont LayoutFont(qreal pointSize, bool bold = false);
    static QFont TemplateFont(const QString &templateFont, qreal pointSize);
    // A template item's font with its style and letter spacing.
    static QFont ItemFont(const TEMPLATE_ITEM_INFO &item);
};

} // namespace trade
} // namespace Zentrova
