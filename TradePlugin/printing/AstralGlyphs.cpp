#include "TradePlugin/printing/AstralGlyphs.h"

#include "TradePlugin/printing/NamedFaces.h"

#include <QImage>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QVector>

#include <cmath>

namespace Zentrova {
namespace trade {

namespace {

// Glyphs compared at an em of this many pixels, outlines at this raster.
const qreal kEm = 1000;
const int kRaster = 64;
// Within this, two glyphs' boxes and advances may be one glyph's: the
// subset's points are rounded to its own units.
const qreal kBoxSlack = 4;
// Pixels of the raster that may differ in a match: the nearest other
// glyph of a face differs in a hundred.
const int kStrayPixels = 16;
const int kFullInk = 128;
// The supplementary planes a print face draws: symbols and emoji, the
// ideographs of extension B on and those of the third plane.
const uint kFirstAstral = 0x10000;
const uint kEndAstral = 0x40000;

struct Candidate
{
    uint character;
    quint32 glyph;
    qreal advance;
    QRectF box;
};

QVector<Candidate> CandidatesOf(const QRawFont &face)
{
    QVector<Candidate> candidates;
    for (uint c = kFirstAstral; c < kEndAstral; ++c) {
        if (!face.supportsCharacter(c))
            continue;
        const QVector<quint32> glyphs = face.glyphIndexesForString(QString::fromUcs4(&c, 1));
        if (glyphs.size() != 1 || !glyphs.first())
            continue;
        const qreal advance = face.advancesForGlyphIndexes(glyphs).value(0).x();
        candidates.append({c, glyphs.first(), advance, face.pathForGlyph(glyphs.first()).boundingRect()});
    }
    return candidates;
}

// Only the tables are kept: a font held past the application's end would
// outlive the font system it belongs to.
QVector<Candidate> CachedCandidates(const QByteArray &postScriptName, const QRawFont &face)
{
    static QMutex mutex;
    static QHash<QByteArray, QVector<Candidate>> cache;
    const QMutexLocker lock(&mutex);
    if (!cache.contains(postScriptName))
        cache.insert(postScriptName, CandidatesOf(face));
    return cache.value(postScriptName);
}

bool Near(const QRectF &a, const QRectF &b)
{
    return std::abs(a.left() - b.left()) <= kBoxSlack && std::abs(a.top() - b.top()) <= kBoxSlack
           && std::abs(a.right() - b.right()) <= kBoxSlack && std::abs(a.bottom() - b.bottom()) <= kBoxSlack;
}

// The outline filled into a raster that the box fills.
QImage Raster(const QPainterPath &outline, const QRectF &box)
{
    QImage image(kRaster, kRaster, QImage::Format_Grayscale8);
    image.fill(0);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = qMax(box.width(), box.height());
    painter.scale(kRaster / side, kRaster / side);
    painter.translate(-box.topLeft());
    painter.fillPath(outline, Qt::white);
    return image;
}

int PixelsApart(const QImage &a, const QImage &b)
{
    int apart = 0;
    for (int y = 0; y < kRaster; ++y) {
        const uchar *rowA = a.constScanLine(y);
        const uchar *rowB = b.constScanLine(y);
        for (int x = 0; x < kRaster; ++x)
            apart += std::abs(rowA[x] - rowB[x]) >= kFullInk;
    }
    return apart;
}

// The lowest character whose glyph is the one drawn; 0 for none.
uint DrawnCharacter(const QRawFont &subset, quint32 glyph, const QRawFont &face, const QVector<Candidate> &candidates)
{
    const QPainterPath outline = subset.pathForGlyph(glyph);
    const QRectF box = outline.boundingRect();
    const qreal advance = subset.advancesForGlyphIndexes(QVector<quint32>{glyph}).value(0).x();
    if (outline.isEmpty() || box.width() <= 0 || box.height() <= 0)
        return 0;
    const QImage drawn = Raster(outline, box);
    uint best = 0;
    int fewest = kStrayPixels + 1;
    for (const Candidate &candidate : candidates) {
        if (std::abs(candidate.advance - advance) > kBoxSlack || !Near(candidate.box, box))
            continue;
        const int apart = PixelsApart(drawn, Raster(face.pathForGlyph(candidate.glyph), box));
        if (apart < fewest) {
            best = candidate.character;
            fewest = apart;
        }
    }
    return best;
}

int GlyphCount(const QRawFont &font)
{
    const QByteArray maxp = font.fontTable("maxp");
    return maxp.size() < 6 ? 0 : (uchar(maxp.at(4)) << 8) | uchar(maxp.at(5));
}

} // namespace

QHash<uint, uint> AstralGlyphs::Of(const QByteArray &subset, const QByteArray &postScriptName, const QSet<uint> &named)
{
    const QRawFont glyphs(subset, kEm);
    QVector<quint32> unnamed;
    for (int glyph = 1; glyph < GlyphCount(glyphs); ++glyph) {
        if (!named.contains(uint(glyph)))
            unnamed << quint32(glyph);
    }
    if (unnamed.isEmpty())
        return {};
    QRawFont face = NamedFaces::Find(postScriptName, glyphs.familyName(), glyphs.styleName());
    if (!face.isValid())
        return {};
    face.setPixelSize(kEm);
    const QVector<Candidate> candidates = CachedCandidates(postScriptName, face);
    QHash<uint, uint> characters;
    for (const quint32 glyph : qAsConst(unnamed)) {
        if (const uint character = DrawnCharacter(glyphs, glyph, face, candidates))
            characters.insert(glyph, character);
    }
    return characters;
}

} // namespace trade
} // namespace Zentrova
