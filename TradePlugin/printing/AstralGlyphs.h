#pragma once

#include <QByteArray>
#include <QHash>
#include <QSet>

namespace Zentrova {
namespace trade {

// The characters beyond the Basic Multilingual Plane (𠮷, 😀) that the
// glyphs of a font subset Qt embedded in a PDF draw. Qt names each glyph
// only by a character of the BMP, so such a glyph reads back as nothing,
// and the subset keeps no character map: a glyph is known by its advance
// and outline, those the face it came from draws for the character.
class AstralGlyphs
{
public:
    // By glyph of the subset (TrueType data, as the PDF embeds it), for its
    // glyphs not named yet that draw such a character of the face with that
    // PostScript name; a glyph that draws nothing or none of them is left out.
    static QHash<uint, uint> Of(const QByteArray &subset, const QByteArray &postScriptName, const QSet<uint> &named);
};

} // namespace trade
} // namespace Zentrova
