/*
 * Builds the QFont objects printed pages draw with, from a family list and a point size. A
 * template's font name selects the serif or the sans list, FontOf turns the list into a font, and
 * the layout and item builders then set weight, slant, underline and spacing on that result.
 * Nothing is kept between calls.
 */
#include "TradePlugin/printing/PrintFonts.h"

namespace Zentrova {
namespace trade {

namespace {

QFont FontOf(const QStringList &families, qreal pointSize)
{
    QFont font(families.first());
    font.setFamilies(families);
    font.setPointSizeF(pointSize);
    return font;
}

} // namespace

QStringList PrintFonts::SansFamilies()
{
    return {QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans CJK SC")};
}

QStringList PrintFonts::SerifFamilies()
{
    return {QStringLiteral("DejaVu Serif"), QStringLiteral("Noto Serif CJK SC")};
}

QStringList PrintFonts::FamiliesFor(const QString &templateFont)
{
    // Any other face name, an empty one included, falls to the sans list.
    const bool song = templateFont == QStringLiteral("宋体") || templateFont == QStringLiteral("新宋体");
    return song ? SerifFamilies() : SansFamilies();
}

QFont PrintFonts::LayoutFont(qreal pointSize, bool bold)
{
    QFont font = FontOf(SansFamilies(), pointSize);
    font.setBold(bold);
    return font;
}

QFont PrintFonts::TemplateFont(const QString &templateFont, qreal pointSize)
{
    return FontOf(FamiliesFor(templateFont), pointSize);
}

QFont PrintFonts::ItemFont(const TEMPLATE_ITEM_INFO &item)
{
    QFont font = TemplateFont(item.FontName, item.FontSize);
    font.setWeight(item.FontBold ? QFont::Bold : QFont::Normal);
    font.setItalic(item.FontItalic);
    font.setUnderline(item.FontUnderline);
    // A percentage: 100 keeps the font's own spacing, 200 adds a character's width after it.
    font.setLetterSpacing(QFont::PercentageSpacing, item.FontLetterSpace);
    return font;
}

} // namespace trade
} // namespace Zentrova
