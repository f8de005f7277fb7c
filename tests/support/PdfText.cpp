#include "support/PdfText.h"

#include <QProcess>
#include <QXmlStreamReader>

namespace Zentrova {
namespace test {

QString PdfText::Read(const QString &pdf, int page)
{
    QStringList arguments{QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    if (page > 0)
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    arguments << pdf << QStringLiteral("-");
    QProcess process;
    process.start(QStringLiteral("pdftotext"), arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QString();
    return Normalised(QString::fromUtf8(process.readAllStandardOutput()));
}

QList<PdfText::Word> PdfText::Words(const QString &pdf, int page)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page),
                                                QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    QList<Word> words;
    QXmlStreamReader xml(process.readAllStandardOutput());
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("word")) {
            const QXmlStreamAttributes at = xml.attributes();
            const QPointF from(at.value("xMin").toDouble(), at.value("yMin").toDouble());
            const QPointF to(at.value("xMax").toDouble(), at.value("yMax").toDouble());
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
    for (int i = 0; i < radicals.size(); ++i)
        result.replace(radicals.at(i), characters.at(i));
    return result.normalized(QString::NormalizationForm_KC);
}

} // namespace test
} // namespace Zentrova
