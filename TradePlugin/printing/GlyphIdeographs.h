#pragma once

#include <QByteArray>
#include <QHash>

namespace Zentrova {
namespace trade {

// The characters below the CJK ideographs that a print face draws with an
// ideograph's glyph (in Noto CJK the Kangxi and supplementary radicals and
// some strokes: ⼴ and 广, ⺠ and 民 share one), each with that ideograph.
// A PDF that names such a glyph by the lower code point reads back wrong.
class GlyphIdeographs
{
public:
    // Of the print face with that PostScript name, as a PDF names its fonts;
    // empty for a face we don't print with. Worked out once per face.
    static QHash<ushort, ushort> OfFace(const QByteArray &postScriptName);
};

} // namespace trade
} // namespace Zentrova
