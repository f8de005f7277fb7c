#pragma once

#include <QList>
#include <QRectF>
#include <QString>

namespace Zentrova {
namespace test {

// The text of a PDF as pdftotext reads it, in NFKC and with the radical
// forms some CJK fonts map their glyphs to replaced by the characters
// (户见贝车长门页马), so a test compares what a reader sees.
class PdfText
{
public:
    // Page 0: every page; pages form-feed separated. Empty when unreadable.
    static QString Read(const QString &pdf, int page = 0);
    static QString Normalised(const QString &text);

    // A word as pdftotext -bbox places it, in points from the page's top left.
    struct Word
    {
        QString text;
        QRectF box;
    };
    // The words of one page in reading order; empty when unreadable.
    static QList<Word> Words(const QString &pdf, int page);
};

} // namespace test
} // namespace Zentrova
