#pragma once

#include <QByteArray>
#include <QString>

namespace Zentrova {
namespace trade {

// Mends the text maps (ToUnicode) of a PDF that Qt wrote. Qt names each
// glyph of an embedded font by the lowest code point the font maps to it,
// and a CJK face that draws a radical and its ideograph with one glyph then
// makes 广州市 read back as ⼴州市, so that an address can't be copied or
// found. Each such glyph is named by the ideograph its face draws with it
// (GlyphIdeographs). Qt names no glyph of a character beyond the BMP, so
// 𠮷野家 would read back as 野家: each such glyph is named by the character
// its face draws with it (AstralGlyphs). Nothing else in the file changes
// but the offsets.
class PdfTextMap
{
public:
    // Rewrites the file when one of its maps needs it; false, with the file
    // as it was, when it cannot be read, followed or written.
    static bool Mend(const QString &path);
    // The same over the file's bytes; false for a structure Qt does not write.
    static bool Mend(QByteArray &pdf);
};

} // namespace trade
} // namespace Zentrova
