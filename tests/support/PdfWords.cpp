/*
 * Finds a word on a PDF page through PdfText, and reads a page's barcodes by rendering the page to
 * a grey picture that BarcodeScan then decodes.
 */
#include "support/PdfWords.h"

#include "support/BarcodeScan.h"
#include "support/PdfText.h"

#include <QProcess>
#include <QTemporaryDir>

namespace Zentrova {
namespace test {

namespace {

QByteArray Run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // The wait fails after 60 seconds or when the program never started. The exit code isn't
    // looked at, so output printed before an ordinary failure still comes back.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return QByteArray();
    return process.readAllStandardOutput();
}

} // namespace

QRectF PdfWords::BoxOf(const QString &pdf, int page, const QString &text)
{
    for (const PdfText::Word &word : PdfText::Words(pdf, page)) {
        if (word.text.contains(text))
            return word.box;
    }
    return QRectF();
}

QStringList PdfWords::Barcodes(const QString &pdf, int page, int dpi)
{
    QTemporaryDir dir;
    const QString stem = dir.filePath(QStringLiteral("page"));
    // With -singlefile pdftoppm adds no page number, and -gray makes it write PGM, so the file is
    // exactly stem plus ".pgm".
    Run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
                                     QString::number(page), QStringLiteral("-l"), QString::number(page),
                                     QStringLiteral("-singlefile"), QStringLiteral("-gray"), pdf, stem});
    return BarcodeScan::OfPgm(stem + QStringLiteral(".pgm"));
}

} // namespace test
} // namespace Zentrova
