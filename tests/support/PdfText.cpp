/*
 * Gets a PDF's text from pdftotext in two forms: laid out as plain text, or as single words with
 * their boxes, parsed from its XHTML output. Both pass through the same normalisation, so their
 * texts can be compared with each other and with a test's own.
 */
#include "support/PdfText.h"

#include "support/PdfToolOutput.h"

#include <QXmlStreamReader>

namespace Zentrova {
namespace test {

// The whole file read once; pdftotext ends each page with a form feed, as
// it does when asked for one page.
QString PdfText::Read(const QString &pdf, int page)
{
    const QString text = Normalised(QString::fromUtf8(PdfToolOutput::Of(
        QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf,
                                      QStringLiteral("-")},
        pdf)));
    if (page <= 0)
        return text;
    const QStringList pages = text.split(QLatin1Char('\f'));
    // The closing form feed leaves one piece after the last page: 3 pages split into 4 pieces, so
    // page 3 is found and page 4 gives an empty text.
    return page < pages.size() ? pages.at(page - 1) + QLatin1Char('\f') : QString();
}

QList<PdfText::Word> PdfText::Words(const QString &pdf, int page)
{
    QXmlStreamReader xml(
        PdfToolOutput::Of(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}, pdf));
    QList<Word> words;
    int at = 0;
    // at counts the pages begun. For page 2 the loop ends once page 3 begins, without parsing the
    // rest.
    while (!xml.atEnd() && at <= page) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("page")) {
            ++at;
        } else if (at == page && xml.name() == QLatin1String("word")) {
            const QXmlStreamAttributes attributes = xml.attributes();
            const QPointF from(attributes.value("xMin").toDouble(), attributes.value("yMin").toDouble());
            const QPointF to(attributes.value("xMax").toDouble(), attributes.value("yMax").toDouble());
            words.append({Normalised(xml.readElementText()), QRectF(from, to)});
        }
    }
    return words;
}

QString PdfText::Normalised(const QString &text)
{
    // Radicals first: NFKC would turn the door radical into 戶, not 户.
    QString result = text;
    const QString radicals = QStringLiteral("\u2F3E\u2EC5\u2EC9\u2ECB\u2ED3\u2ED4\u2EDA\u2EE2");
    const QString characters = QStringLiteral("户见贝车长门页马");
    // The two strings pair up by position, so an addition must go at the same place in both.
    for (int i = 0; i < radicals.size(); ++i)
        result.replace(radicals.at(i), characters.at(i));
    return result.normalized(QString::NormalizationForm_KC);
}

} // namespace test
} // namespace Zentrova
