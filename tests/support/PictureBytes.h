#pragma once

#include <QByteArray>
#include <QList>
#include <QRect>
#include <QSize>

namespace Zentrova {
namespace test {

// Pictures built byte by byte: GIF, which Qt does not write, and the
// hostile forms of the formats a marketplace takes and of those it doesn't.

QByteArray PngChunk(const char *type, const QByteArray &data);
// value's first `size` bytes, lowest first, as GIF, BMP and ICO write numbers.
QByteArray LittleEndian(quint32 value, int size);
// Data cut into GIF's sub-blocks of at most 255 bytes, ended by an empty one.
QByteArray SubBlocks(const QByteArray &data);
// A real white picture of side × side pixels, one bit each.
QByteArray WhitePng(int side);
// A grey 16 × 16 picture behind `chunks` compressed text chunks, each
// inflating to mebibytes MiB.
QByteArray PngAfterTextChunks(int chunks, int mebibytes);
// A black side × side picture whose stream inflates on past its rows to
// mebibytes MiB.
QByteArray PngGoingOnAfterRows(int side, int mebibytes);
// One frame a rectangle of the screen, each in a colour of its own; a
// player repeats them.
QByteArray Gif(const QSize &screen, const QList<QRect> &frames);
// An icon file whose directory says side × side around the PNG it holds.
QByteArray IcoAround(const QByteArray &png, int declaredSide);
QByteArray Xbm(int side);
// A gzip-compressed SVG drawing `elements` full-size rectangles.
QByteArray GzipSvg(int elements);

} // namespace test
} // namespace Zentrova
