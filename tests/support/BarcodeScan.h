#pragma once

#include <QString>
#include <QStringList>

namespace Zentrova {
namespace test {

// The barcodes zbar finds in a grey picture, through zbar's own library with
// its default symbologies: the decoder zbarimg runs, without the image
// library zbarimg reads files with, which cost more than a second a page.
class BarcodeScan
{
public:
    // Decoded texts of a binary 8-bit PGM file, sorted; empty when none is
    // found or the file or the library cannot be read.
    static QStringList OfPgm(const QString &path);
};

} // namespace test
} // namespace Zentrova
