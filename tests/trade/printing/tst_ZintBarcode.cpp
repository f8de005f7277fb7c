/*
 * Paints a Code 128 symbol into a PDF page and checks that a barcode reader gets the same text
 * back at several resolutions. Print() does the painting for both tests and reports on two
 * channels: the drawn flag carries the answer of ZintBarcode::Draw, and an empty file name means
 * that the painter's font was changed. The second test passes text that the symbol cannot hold and
 * expects no symbol and an error in the log.
 */
#include "TradePlugin/printing/ZintBarcode.h"
#include "support/LogCapture.h"
#include "support/PdfWords.h"

#include <QPainter>
#include <QPrinter>
#include <QtTest>

using Zentrova::trade::ZintBarcode;
using namespace Zentrova::test;

// Code 128 symbols painted into a 1200-dpi PDF, read back by zbar from
// rasters at label printers' resolutions.
class tst_ZintBarcode : public QObject
{
    Q_OBJECT

private slots:
    void readableAtPrinterResolutions_data();
    void readableAtPrinterResolutions();
    void refusedTextDrawsNothing();

private:
    // A 1200-dpi page with the symbol in a box of the size in millimetres.
    static QString Print(const QString &file, const QString &text, const QSizeF &boxMm, bool &drawn);
};

QString tst_ZintBarcode::Print(const QString &file, const QString &text, const QSizeF &boxMm, bool &drawn)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setPageSize(QPageSize(QSizeF(100, 40), QPageSize::Millimeter));
    printer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&printer);
    // Dots per millimetre: 1200 / 25.4 is about 47.2, so the box starts about 472 dots from the
    // left and top edges.
    const qreal dots = printer.resolution() / 25.4;
    const QFont font = painter.font();
    drawn = ZintBarcode::Draw(&painter, QRectF(10 * dots, 10 * dots, boxMm.width() * dots, boxMm.height() * dots),
                              text);
    const bool fontKept = painter.font() == font;
    // The PDF is complete only after end(), so this has to come before the caller reads the file.
    painter.end();
    return fontKept ? file : QString();
}

void tst_ZintBarcode::readableAtPrinterResolutions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("dpi");
    QTest::newRow("203 dpi") << "LG202612050001-1-3-" << 203;
    QTest::newRow("300 dpi") << "LG202612050001-1-3-" << 300;
    QTest::newRow("600 dpi") << "LG202612050001-1-3-" << 600;
    QTest::newRow("waybill alone") << "LG202612050001" << 203;
}

void tst_ZintBarcode::readableAtPrinterResolutions()
{
    QFETCH(QString, text);
    QFETCH(int, dpi);
    QTemporaryDir dir;
    bool drawn = false;
    const QString file = Print(dir.filePath("code.pdf"), text, QSizeF(75, 12), drawn);
    QVERIFY(drawn);
    QVERIFY(!file.isEmpty());
    QCOMPARE(PdfWords::Barcodes(file, 1, dpi), QStringList{text});
}

void tst_ZintBarcode::refusedTextDrawsNothing()
{
    QTemporaryDir dir;
    LogCapture log;
    // Starts as true so that the check below proves Draw reported the refusal.
    bool drawn = true;
    const QString file = Print(dir.filePath("code.pdf"), "运单号", QSizeF(75, 12), drawn);
    QVERIFY(!drawn);
    QVERIFY(PdfWords::Barcodes(file, 1, 300).isEmpty());
    QVERIFY(log.Has("ERROR", "trade", "运单号"));
}

QTEST_MAIN(tst_ZintBarcode)
#include "tst_ZintBarcode.moc"
