/*
 * Finds, for a print face named by its PostScript name, which lower code points share a glyph with
 * an ideograph. The face's glyph numbers for both ranges are read, the ideographs' are turned
 * round into a lookup by glyph, and the lower ones are matched against it. The finished tables
 * stay in a static cache under a mutex.
 */
#include "TradePlugin/printing/GlyphIdeographs.h"

#include "TradePlugin/printing/NamedFaces.h"

#include <QMutex>
#include <QRawFont>
#include <QVector>

namespace Zentrova {
namespace trade {

namespace {

// The unified ideographs with extension A, without the hexagrams between.
const ushort kFirstIdeograph = 0x3400;
const ushort kHexagrams = 0x4DC0;
const ushort kUnified = 0x4E00;
const ushort kLastIdeograph = 0x9FFF;

QVector<quint32> GlyphsOf(const QRawFont &font, const QVector<QChar> &chars)
{
    QVector<quint32> glyphs(chars.size());
    int count = glyphs.size();
    // The count goes in as the room in the array. On failure the glyphs turn to 0, which
    // SharedGlyphs takes as no glyph.
    if (!font.glyphIndexesForChars(chars.constData(), chars.size(), glyphs.data(), &count))
        glyphs.fill(0);
    return glyphs;
}

QVector<QChar> Range(ushort first, ushort end)
{
    QVector<QChar> chars;
    for (uint c = first; c < end; ++c)
        chars << QChar(ushort(c));
    return chars;
}

QHash<ushort, ushort> SharedGlyphs(const QRawFont &font)
{
    const QVector<QChar> ideographs = Range(kFirstIdeograph, kHexagrams) + Range(kUnified, kLastIdeograph + 1);
    const QVector<quint32> ideographGlyphs = GlyphsOf(font, ideographs);
    QHash<quint32, ushort> ideographOfGlyph;
    // Walked from the top down because a later insert replaces an earlier one: where two
    // ideographs share a glyph, the lower code point stays.
    for (int i = ideographs.size() - 1; i >= 0; --i) {
        if (ideographGlyphs.at(i))
            ideographOfGlyph.insert(ideographGlyphs.at(i), ideographs.at(i).unicode());
    }
    const QVector<QChar> below = Range(1, kFirstIdeograph);
    const QVector<quint32> belowGlyphs = GlyphsOf(font, below);
    QHash<ushort, ushort> shared;
    for (int i = 0; i < below.size(); ++i) {
        const auto ideograph = ideographOfGlyph.constFind(belowGlyphs.at(i));
        if (belowGlyphs.at(i) && ideograph != ideographOfGlyph.constEnd())
            shared.insert(below.at(i).unicode(), *ideograph);
    }
    return shared;
}

QHash<ushort, ushort> SharedGlyphsOf(const QByteArray &postScriptName)
{
    const QRawFont face = NamedFaces::Find(postScriptName);
    return face.isValid() ? SharedGlyphs(face) : QHash<ushort, ushort>();
}

} // namespace

// Only the tables are kept: a font held past the application's end would
// outlive the font system it belongs to.
QHash<ushort, ushort> GlyphIdeographs::OfFace(const QByteArray &postScriptName)
{
    static QMutex mutex;
    static QHash<QByteArray, QHash<ushort, ushort>> shared;
    // Held while a table is built too, so a second caller waits for it instead of building it
    // again.
    const QMutexLocker lock(&mutex);
    if (!shared.contains(postScriptName))
        shared.insert(postScriptName, SharedGlyphsOf(postScriptName));
    return shared.value(postScriptName);
}

} // namespace trade
} // namespace Zentrova
