#include "TradePlugin/printing/PrintFonts.h"
#include "TradePlugin/printing/PrintTarget.h"
#include "support/AwbTemplateEnv.h"
#include "support/PdfPages.h"
#include "support/PdfText.h"
#include "support/PdfToolOutput.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QtTest>

using namespace Zentrova::trade;
using Zentrova::test::AwbTemplateEnv;
using Zentrova::test::PdfPages;
using Zentrova::test::PdfText;
using Zentrova::test::PdfToolOutput;

// The printer choice on a machine without a print server.
class tst_PrintTarget : public QObject
{
    Q_OBJECT

private slots:
    void eachPdfJobIsANewFile();
    void jobsPreparedInOneSecondKeepTheirFiles();
    void jobThatWritesNothingLeavesNoFile();
    void pdfReadsBackTheCharactersPrinted_data();
    void pdfReadsBackTheCharactersPrinted();
    void unknownNameWithoutPrintersCannotBegin();
    void pdfAnswerStandsForThePdfTarget();
};

void tst_PrintTarget::eachPdfJobIsANewFile()
{
    AwbTemplateEnv env;
    const QSharedPointer<QPrinter> printer = PrintTarget::MakePrinter(PrintTarget::PdfName());
    for (int job = 0; job < 2; ++job) {
        QVERIFY(PrintTarget::PrepareJob(printer.data(), PrintTarget::PdfName(), "出库单"));
        QPainter painter;
        QVERIFY(painter.begin(printer.data()));
        painter.drawText(100, 100, "x");
        QVERIFY(painter.end());
    }
    const QStringList files = QDir(PrintTarget::PdfFolder()).entryList({"出库单-*.pdf"}, QDir::Files);
    QCOMPARE(files.size(), 2);
}

// Two jobs that take their names before either is written, as two slips of
// one out-storage run can within a second: neither overwrites the other.
void tst_PrintTarget::jobsPreparedInOneSecondKeepTheirFiles()
{
    AwbTemplateEnv env;
    const QStringList texts{"first", "second"};
    QList<QSharedPointer<QPrinter>> printers;
    for (int job = 0; job < texts.size(); ++job) {
        printers << PrintTarget::MakePrinter(PrintTarget::PdfName());
        QVERIFY(PrintTarget::PrepareJob(printers.last().data(), PrintTarget::PdfName(), "出库单"));
    }
    QVERIFY(printers.at(0)->outputFileName() != printers.at(1)->outputFileName());
    for (int job = 0; job < texts.size(); ++job) {
        QPainter painter;
        QVERIFY(painter.begin(printers.at(job).data()));
        painter.drawText(100, 100, texts.at(job));
        QVERIFY(PrintTarget::EndJob(painter, printers.at(job).data()));
    }
    for (int job = 0; job < texts.size(); ++job)
        QCOMPARE(PdfText::Read(printers.at(job)->outputFileName()).simplified(), texts.at(job));
}

// A preview paints elsewhere: the file its job took is given back.
void tst_PrintTarget::jobThatWritesNothingLeavesNoFile()
{
    AwbTemplateEnv env;
    const QSharedPointer<QPrinter> printer = PrintTarget::MakePrinter(PrintTarget::PdfName());
    QVERIFY(PrintTarget::PrepareJob(printer.data(), PrintTarget::PdfName(), "出库单"));
    QVERIFY(QFile::exists(printer->outputFileName()));
    QImage elsewhere(10, 10, QImage::Format_RGB32);
    QPainter painter(&elsewhere);
    QVERIFY(PrintTarget::EndJob(painter, printer.data()));
    QVERIFY(QDir(PrintTarget::PdfFolder()).entryList(QDir::Files).isEmpty());
}

void tst_PrintTarget::pdfReadsBackTheCharactersPrinted_data()
{
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("read");
    const QString radicals = "广州市天河区大道中路民生大厦 货款金额 长门见车马 ABC 12";
    // Beside ideographs of extension B, emoji and a mathematical letter
    // that the print families' faces draw, a letter only a face outside
    // them draws (𝒜).
    const QString astral = "𠮷野家 𠀋 𡈽 😀 😂 𝐀 𝒜 ABC 12";
    const QList<QPair<QString, QFont>> fonts{{"sans", PrintFonts::LayoutFont(9)},
                                             {"sans bold", PrintFonts::LayoutFont(9, true)},
                                             {"serif", PrintFonts::TemplateFont("宋体", 9)}};
    for (const auto &font : fonts) {
        QTest::newRow(qPrintable(font.first)) << font.second << radicals << radicals;
        QTest::newRow(qPrintable(font.first + " beyond the BMP")) << font.second << astral << astral;
    }
    // No installed face draws 𪚥: it prints as an empty box, which names
    // nothing and reads back as a gap, the text around it whole.
    QTest::newRow("drawn by no face") << PrintFonts::LayoutFont(9) << "北京𪚥路 ABC"
                                      << "北京 路 ABC";
}

// The CJK faces draw 广 and the radical ⼴ (民 and ⺠ ...) with one glyph; a
// reader copying or searching the PDF gets the characters printed, not
// the radicals.
void tst_PrintTarget::pdfReadsBackTheCharactersPrinted()
{
    QFETCH(QFont, font);
    QFETCH(QString, text);
    QFETCH(QString, read);
    AwbTemplateEnv env;
    const QSharedPointer<QPrinter> printer = PrintTarget::MakePrinter(PrintTarget::PdfName());
    QVERIFY(PrintTarget::PrepareJob(printer.data(), PrintTarget::PdfName(), "出库单"));
    QPainter painter;
    QVERIFY(painter.begin(printer.data()));
    painter.setFont(font);
    painter.drawText(100, 100, text);
    QVERIFY(PrintTarget::EndJob(painter, printer.data()));
    const QString file = printer->outputFileName();
    const QString readBack = QString::fromUtf8(PdfToolOutput::Of("pdftotext", {"-enc", "UTF-8", file, "-"}, file));
    QCOMPARE(readBack.simplified(), read);
    QCOMPARE(PdfToolOutput::Complaints(file), QString());
    QCOMPARE(PdfPages::Count(file), 1);
}

void tst_PrintTarget::unknownNameWithoutPrintersCannotBegin()
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        QSKIP("a print server lists printers here");
    AwbTemplateEnv env;
    const QSharedPointer<QPrinter> printer = PrintTarget::MakePrinter("没有的打印机");
    QVERIFY(PrintTarget::PrepareJob(printer.data(), "没有的打印机", "出库单"));
    QPainter painter;
    QVERIFY(!painter.begin(printer.data()));
    QVERIFY(!QDir(PrintTarget::PdfFolder()).exists());
}

void tst_PrintTarget::pdfAnswerStandsForThePdfTarget()
{
    QPrinter printer;
    QCOMPARE(PrintTarget::ChosenName(printer), printer.printerName());
    printer.setOutputFileName("/tmp/anything.pdf");
    QCOMPARE(PrintTarget::ChosenName(printer), PrintTarget::PdfName());
}

QTEST_MAIN(tst_PrintTarget)
#include "tst_PrintTarget.moc"
