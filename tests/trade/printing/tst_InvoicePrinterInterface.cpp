/*
 * Runs orders through the shared slip printing on a recording printer and checks three things: the
 * signal sent for an order, the slips the printer recorded and the PDF read back from disk. The
 * database with its four orders is made once for the whole class, while the template environment
 * and the paper forms are renewed before each test. The printing tests apply the paper settings
 * first, then print, then inspect the results. The last two tests start no job and only check
 * paper sizes and the stored type number.
 */
#include "TradePlugin/commands/SlipPapers.h"
#include "TradePlugin/printing/InvoicePrinterInterface.h"
#include "TradePlugin/printing/PaperForms.h"
#include "TradePlugin/printing/PrintTarget.h"
#include "support/AwbTemplateEnv.h"
#include "support/LogCapture.h"
#include "support/OrdersFixture.h"
#include "support/PdfPages.h"
#include "support/PdfText.h"
#include "support/RecordingInvoicePrinter.h"
#include "trade/TradeDbEnv.h"

#include <QPrinter>
#include <QSignalSpy>
#include <QtTest>

using namespace Zentrova::trade;
using namespace Zentrova::test;

// The runs every slip printer shares, over a recording printer that prints
// the fixture's orders into PDF files.
class tst_InvoicePrinterInterface : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void failedOrderIsReportedAndLeavesNoPage();
    void stoppedRunDrawsNothing();
    void previewMasksAndPaperDoesNot();
    void jobThatCannotBeginCountsNothing();
    void paperSizes_data();
    void paperSizes();
    void interfaceStoresAnyPaperType();

private:
    QList<qint64> Ids() const;
    QString Printed(RecordingInvoicePrinter &printer) const;

    QScopedPointer<TradeDbEnv> m_db;
    QScopedPointer<AwbTemplateEnv> m_env;
};

void tst_InvoicePrinterInterface::initTestCase()
{
    m_db.reset(new TradeDbEnv);
    QVERIFY(OrdersFixture::Write(4));
}

void tst_InvoicePrinterInterface::init()
{
    // The old environment must be gone before the new one is built. With the second reset alone,
    // the new constructor would run before the old destructor.
    m_env.reset();
    m_env.reset(new AwbTemplateEnv);
    PaperForms::Clear();
}

QList<qint64> tst_InvoicePrinterInterface::Ids() const
{
    return {OrdersFixture::OrderId(1), OrdersFixture::OrderId(2), OrdersFixture::OrderId(3)};
}

// Gives an empty name while the recording printer holds no QPrinter.
QString tst_InvoicePrinterInterface::Printed(RecordingInvoicePrinter &printer) const
{
    return printer.GetPrinter() ? printer.GetPrinter()->outputFileName() : QString();
}

void tst_InvoicePrinterInterface::failedOrderIsReportedAndLeavesNoPage()
{
    RecordingInvoicePrinter printer(PrintTarget::PdfName());
    printer.ApplyPaperSettings();
    // Order 2 of 3 fails, so the run has to go on past a failure and not just end with one.
    printer.failing.insert(Ids().at(1));
    QSignalSpy spy(&printer, &InvoicePrinterInterface::OneOrderInvoicePrintedSignal);
    printer.PrintOrders(Ids());
    QCOMPARE(spy.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(spy.at(i).at(0).toLongLong(), Ids().at(i));
        QCOMPARE(spy.at(i).at(1).toBool(), i != 1);
    }
    const QString file = Printed(printer);
    QCOMPARE(PdfPages::Count(file), 2);
    // 214 x 140 mm at 72 points to 25.4 mm is 606.6 x 396.9, which rounds to this size.
    QCOMPARE(PdfPages::Size(file), QString("607 x 397 pts"));
    QVERIFY(PdfText::Read(file, 1).contains(QString::number(Ids().at(0))));
    // The third order stands on page 2, so the failed one left no blank page between them.
    QVERIFY(PdfText::Read(file, 2).contains(QString::number(Ids().at(2))));
}

void tst_InvoicePrinterInterface::stoppedRunDrawsNothing()
{
    RecordingInvoicePrinter printer(PrintTarget::PdfName());
    printer.ApplyPaperSettings();
    // Stop comes before the run, so this also shows that PrintOrders does not clear the flag when
    // it starts.
    printer.Stop();
    QSignalSpy spy(&printer, &InvoicePrinterInterface::OneOrderInvoicePrintedSignal);
    printer.PrintOrders(Ids());
    QCOMPARE(spy.size(), 0);
    QVERIFY(printer.slips.isEmpty());
    QVERIFY(printer.IsStopped());
}

void tst_InvoicePrinterInterface::previewMasksAndPaperDoesNot()
{
    RecordingInvoicePrinter printer(PrintTarget::PdfName());
    printer.ApplyPaperSettings();
    const qint64 id = Ids().at(0);
    // One printer does both, preview first, so masking left over from the preview would show in
    // slip 1.
    printer.PreviewOrders({id});
    printer.PrintOrder(id);
    QCOMPARE(printer.slips.size(), 2);
    QVERIFY(printer.slips.at(0).masked && printer.slips.at(0).labels);
    QVERIFY(!printer.slips.at(1).masked && !printer.slips.at(1).labels);
    const QString mobile = OrdersFixture::Order(1)->GetMobile();
    QVERIFY(PdfText::Read(Printed(printer)).contains(mobile));
}

void tst_InvoicePrinterInterface::jobThatCannotBeginCountsNothing()
{
    RecordingInvoicePrinter printer(PrintTarget::PdfName());
    printer.ApplyPaperSettings();
    // A PDF folder that is a file cannot be made.
    QFile blocker(PrintTarget::PdfFolder().chopped(1));
    // Opening a file for writing creates the file but not the folders above it.
    QVERIFY(QDir().mkpath(QFileInfo(blocker.fileName()).path()));
    QVERIFY2(blocker.open(QIODevice::WriteOnly), qPrintable(blocker.fileName() + blocker.errorString()));
    blocker.close();
    LogCapture log;
    QSignalSpy spy(&printer, &InvoicePrinterInterface::OneOrderInvoicePrintedSignal);
    printer.PrintOrders(Ids());
    QCOMPARE(spy.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(spy.at(i).at(0).toLongLong(), Ids().at(i));
        QVERIFY(!spy.at(i).at(1).toBool());
    }
    QVERIFY(printer.slips.isEmpty());
    // The failure is logged once for the run, though each of the three orders gets its own false
    // signal.
    QCOMPARE(log.Text().count("无法开始打印"), 1);
}

void tst_InvoicePrinterInterface::paperSizes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QSizeF>("size");
    QTest::newRow("platform A4") << 0 << QSizeF(210, 297);
    QTest::newRow("A4") << 1 << QSizeF(210, 297);
    QTest::newRow("A5 landscape") << 2 << QSizeF(210, 148);
    QTest::newRow("three-part") << 3 << QSizeF(214, 140);
    QTest::newRow("platform A5") << 4 << QSizeF(148, 210);
    QTest::newRow("A5 portrait") << 5 << QSizeF(148, 210);
    // A default QSizeF is -1 x -1, not 0 x 0, so this type has no fixed size.
    QTest::newRow("template") << 6 << QSizeF();
}

void tst_InvoicePrinterInterface::paperSizes()
{
    QFETCH(int, type);
    QFETCH(QSizeF, size);
    QCOMPARE(SlipPapers::Size(type), size);
}

void tst_InvoicePrinterInterface::interfaceStoresAnyPaperType()
{
    RecordingInvoicePrinter printer(PrintTarget::PdfName());
    // 7 lies past the types 0 to 6 of the size table, and the interface still keeps it as given.
    printer.SetPaperType(7, QString());
    QCOMPARE(printer.PaperTypeNumber(), 7);
}

QTEST_MAIN(tst_InvoicePrinterInterface)
#include "tst_InvoicePrinterInterface.moc"
