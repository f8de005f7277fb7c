#pragma once

#include <QRectF>
#include <QString>
#include <QStringList>

namespace Zentrova {
namespace test {

// Where a PDF page's words lie, as pdftotext -bbox reads them, in points
// from the page's top left; and the barcodes zbar finds on the page
// rendered by pdftoppm.
class PdfWords
{
public:
    // The first word that holds text; a null box when none does.
    static QRectF BoxOf(const QString &pdf, int page, const QString &text);
    // Decoded texts, sorted; empty when none is found.
    static QStringList Barcodes(const QString &pdf, int page, int dpi);
};

} // namespace test
} // namespace Zentrova
