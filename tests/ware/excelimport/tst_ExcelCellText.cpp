#include "WarePlugin/excelimport/CellText.h"
#include "WarePlugin/excelimport/ImportNumbers.h"
#include "platform/basicexcel/BasicExcelCell.h"

#include <QtTest>

using Zentrova::excel::BasicExcelCell;
using Zentrova::excel::BiffString;

class tst_ExcelCellText : public QObject
{
    Q_OBJECT

private slots:
    void numbersReadBackExactly_data();
    void numbersReadBackExactly();
    void textsAndOtherCells();
    void pricesInCents_data();
    void pricesInCents();
};

void tst_ExcelCellText::numbersReadBackExactly_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("ten-digit id") << 1000123456.0 << "1000123456";
    QTest::newRow("2^53 - 1") << 9007199254740991.0 << "9007199254740991";
    QTest::newRow("past 2^53") << 1e20 << "1e+20";
    QTest::newRow("two decimals") << 12345.67 << "12345.67";
    QTest::newRow("three decimals") << 9999.999 << "9999.999";
    QTest::newRow("a tenth") << 0.1 << "0.1";
    QTest::newRow("negative whole") << -7.0 << "-7";
    QTest::newRow("tiny") << 0.0005 << "0.0005";
}

void tst_ExcelCellText::numbersReadBackExactly()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    BasicExcelCell cell;
    cell.SetDouble(value);
    QString read;
    Zentrova::ware::CellToText(&cell, read);
    QCOMPARE(read, text);
    QCOMPARE(read.toDouble(), value);
}

// Compressed texts are Latin-1 whatever the local codec; a formula gives its
// cached result; an error or missing cell nothing.
void tst_ExcelCellText::textsAndOtherCells()
{
    QString read = QStringLiteral("old");
    BasicExcelCell cell;
    BiffString latin;
    latin.narrow = QByteArray("caf\xe9 5\xb0");
    cell.SetText(&latin);
    Zentrova::ware::CellToText(&cell, read);
    QCOMPARE(read, QStringLiteral("café 5°"));
    cell.SetInteger(42);
    cell.MakeFormula();
    Zentrova::ware::CellToText(&cell, read);
    QCOMPARE(read, QStringLiteral("42"));
    cell.Clear();
    Zentrova::ware::CellToText(&cell, read);
    QCOMPARE(read, QString());
    read = QStringLiteral("old");
    Zentrova::ware::CellToText(nullptr, read);
    QCOMPARE(read, QString());
}

void tst_ExcelCellText::pricesInCents_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("cents");
    QTest::newRow("whole") << "12" << qint64(1200);
    QTest::newRow("one decimal") << "12.5" << qint64(1250);
    QTest::newRow("two decimals") << "19.99" << qint64(1999);
    QTest::newRow("three decimals") << "1.005" << qint64(0);
    QTest::newRow("largest") << "999999999.99" << qint64(99999999999);
    QTest::newRow("too large") << "1000000000" << qint64(0);
    QTest::newRow("negative") << "-5" << qint64(0);
    QTest::newRow("no number") << "abc" << qint64(0);
    QTest::newRow("empty") << "" << qint64(0);
}

void tst_ExcelCellText::pricesInCents()
{
    QFETCH(QString, text);
    QFETCH(qint64, cents);
    QCOMPARE(Zentrova::ware::PriceInCents(text), cents);
}

QTEST_GUILESS_MAIN(tst_ExcelCellText)
#include "tst_ExcelCellText.moc"
