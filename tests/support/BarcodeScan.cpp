/*
 * Reads a PGM picture into memory and has zbar decode the barcodes in it. The library is loaded at
 * run time and its functions are looked up by name, so building needs neither its header nor
 * linking. ReadPgm checks the picture before the library is touched, and either step failing gives
 * an empty list, just as a picture without barcodes does.
 */
#include "support/BarcodeScan.h"

#include <QByteArray>
#include <QFile>
#include <QLibrary>

namespace Zentrova {
namespace test {

namespace {

// zbar's C interface as zbar.h declares it; Debian ships the library with zbar-tools, the header apart.
using ScannerCreate = void *(*)();
using ScannerDestroy = void (*)(void *);
using ImageCreate = void *(*)();
using ImageDestroy = void (*)(void *);
using ImageSetFormat = void (*)(void *, unsigned long);
using ImageSetSize = void (*)(void *, unsigned, unsigned);
using ImageSetData = void (*)(void *, const void *, unsigned long, void (*)(void *));
using ScanImage = int (*)(void *, void *);
using FirstSymbol = const void *(*)(const void *);
using NextSymbol = const void *(*)(const void *);
using SymbolData = const char *(*)(const void *);
using SymbolLength = unsigned (*)(const void *);

// "Y800": one grey byte a pixel.
const unsigned long kGrey = 0x30303859UL;

// The next number of a PGM header from pos, past blanks and comments; -1 when none.
int HeaderNumber(const QByteArray &data, int &pos)
{
    while (pos < data.size() && (QChar::isSpace(uchar(data.at(pos))) || data.at(pos) == '#')) {
        // The inner loop stops at the newline, which the step below then skips. A comment running
        // to the end of the data leaves pos one past it, where mid finds nothing and the result is
        // -1.
        if (data.at(pos) == '#') {
            while (pos < data.size() && data.at(pos) != '\n')
                ++pos;
        }
        ++pos;
    }
    const int start = pos;
    while (pos < data.size() && data.at(pos) >= '0' && data.at(pos) <= '9')
        ++pos;
    bool ok = false;
    // No digits, or more than an int holds, make toInt fail.
    const int number = data.mid(start, pos - start).toInt(&ok);
    return ok ? number : -1;
}

// The grey bytes of a binary PGM, row after row; false when it is not one of 8 bits.
bool ReadPgm(const QString &path, QByteArray &pixels, int &width, int &height)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = file.readAll();
    if (!data.startsWith("P5"))
        return false;
    int pos = 2;
    width = HeaderNumber(data, pos);
    height = HeaderNumber(data, pos);
    const int maximum = HeaderNumber(data, pos);
    // Multiplied in 64 bits, since two large int sides would overflow.
    const qint64 size = qint64(width) * height;
    // Exactly one blank separates the maximum from the pixels, hence pos + 1. For "P5\n4 2\n255\n"
    // pos ends at 10, the pixels start at 11, and 8 of them need a file of at least 19 bytes.
    if (width <= 0 || height <= 0 || maximum <= 0 || maximum > 255 || data.size() - (pos + 1) < size)
        return false;
    pixels = data.mid(pos + 1, int(size));
    return true;
}

} // namespace

QStringList BarcodeScan::OfPgm(const QString &path)
{
    QByteArray pixels;
    int width = 0;
    int height = 0;
    if (!ReadPgm(path, pixels, width, height))
        return QStringList();
    // With version 0 the loader looks for libzbar.so.0, the name a run-time package installs, not
    // the plain .so of a development package.
    QLibrary zbar(QStringLiteral("zbar"), 0);
    const auto scannerCreate = reinterpret_cast<ScannerCreate>(zbar.resolve("zbar_image_scanner_create"));
    const auto scannerDestroy = reinterpret_cast<ScannerDestroy>(zbar.resolve("zbar_image_scanner_destroy"));
    const auto imageCreate = reinterpret_cast<ImageCreate>(zbar.resolve("zbar_image_create"));
    const auto imageDestroy = reinterpret_cast<ImageDestroy>(zbar.resolve("zbar_image_destroy"));
    const auto setFormat = reinterpret_cast<ImageSetFormat>(zbar.resolve("zbar_image_set_format"));
    const auto setSize = reinterpret_cast<ImageSetSize>(zbar.resolve("zbar_image_set_size"));
    const auto setData = reinterpret_cast<ImageSetData>(zbar.resolve("zbar_image_set_data"));
    const auto scan = reinterpret_cast<ScanImage>(zbar.resolve("zbar_scan_image"));
    const auto first = reinterpret_cast<FirstSymbol>(zbar.resolve("zbar_image_first_symbol"));
    const auto next = reinterpret_cast<NextSymbol>(zbar.resolve("zbar_symbol_next"));
    const auto data = reinterpret_cast<SymbolData>(zbar.resolve("zbar_symbol_get_data"));
    const auto length = reinterpret_cast<SymbolLength>(zbar.resolve("zbar_symbol_get_data_length"));
    // A library that fails to load leaves all of these null, so this one check covers that and a
    // missing function.
    if (!scannerCreate || !scannerDestroy || !imageCreate || !imageDestroy || !setFormat || !setSize || !setData ||
        !scan || !first || !next || !data || !length) {
        qWarning("zbar's library: %s", qPrintable(zbar.errorString()));
        return QStringList();
    }
    void *scanner = scannerCreate();
    void *image = imageCreate();
    setFormat(image, kGrey);
    setSize(image, unsigned(width), unsigned(height));
    // The null handler leaves the buffer's ownership here: pixels must stay alive and unchanged
    // until the image is destroyed.
    setData(image, pixels.constData(), static_cast<unsigned long>(pixels.size()), nullptr);
    QStringList codes;
    // Zero means no symbol was found and a negative result an error; both leave the list empty.
    if (scan(scanner, image) > 0) {
        for (const void *symbol = first(image); symbol; symbol = next(symbol))
            codes << QString::fromUtf8(data(symbol), int(length(symbol)));
    }
    imageDestroy(image);
    scannerDestroy(scanner);
    // Sorting frees callers from the order of the scan; a text found twice stays in twice.
    codes.sort();
    return codes;
}

} // namespace test
} // namespace Zentrova
