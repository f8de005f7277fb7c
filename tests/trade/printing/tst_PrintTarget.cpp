#include "TradePlugin/printing/PrintTarget.h"
#include "support/AwbTemplateEnv.h"

#include <QDir>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QtTest>

using namespace Zentrova::trade;
using Zentrova::test::AwbTemplateEnv;

// The printer choice on a machine without a print server.
class tst_PrintTarget : public QObject
{
    Q_OBJECT

private slots:
    void eachPdfJobIsANewFile();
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
