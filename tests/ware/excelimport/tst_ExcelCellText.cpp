/*
 * Checks how spreadsheet cells become text and how price texts become cents. Cells are built in
 * memory and passed to CellToText, which writes into a buffer of the caller, or to KeptCellText,
 * which returns a text meant to be kept. Number texts are compared with fixed rows and, over a
 * wide range of fractions, with std::to_chars. Because the buffer is reused from cell to cell,
 * separate tests look at copies taken from it and at how much memory kept texts share.
 * PriceInCents is tested on plain strings without a cell.
 */
#include "WarePlugin/excelimport/CellText.h"
#include "WarePlugin/excelimport/ImportNumbers.h"
#include "platform/basicexcel/BasicExcelCell.h"

#include <QtTest>

#include <charconv>
#include <cmath>

using Zentrova::excel::BasicExcelCell;
using Zentrova::excel::BiffString;

class tst_ExcelCellText : public QObject
{
    Q_OBJECT

private slots:
    void numbersReadBackExactly_data();
    void numbersReadBackExactly();
    void fractionsAsShortAsToChars();
    void textsAndOtherCells();
    void keptTextsStayAsRead();
    void keptTextsShareOrFit();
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
    QTest::newRow("negative eighth") << -0.125 << "-0.125";
    QTest::newRow("negative past one") << -12.5 << "-12.5";
    QTest::newRow("a price") << 19.99 << "19.99";
    QTest::newRow("four decimals") << 0.9999 << "0.9999";
    QTest::newRow("a third") << 1.0 / 3 << "0.3333333333333333";
    QTest::newRow("a thousandth below a million") << 999999.999 << "999999.999";
    QTest::newRow("half past a million") << 1e6 + 0.5 << "1.0000005e+06";
}

// Every fraction of at most three decimals and many others read as the
// shortest text that reads back the same, as std::to_chars writes it; whole
// numbers below 2^53 are written whole, as above.
void tst_ExcelCellText::fractionsAsShortAsToChars()
{
    QList<double> values;
    // The thousandths run from -2000.003 to 2000.003. The step of 7 shares no factor with 1000, so
    // it still passes through all endings of three decimals. Multiplying by 4099 carries the
    // values to about 8.2 million, past the change to exponent form, and dividing by 1024 gives
    // fractions that are exact in binary.
    for (qint64 thousandths = -2000003; thousandths <= 2000003; thousandths += 7)
        values << thousandths / 1000.0 << thousandths / 1000.0 * 4099 << thousandths / 1024.0;
    // Adds eighths, values ending in half a cent, and thousandths on top of 100 million, where few
    // digits are left for the fraction.
    for (int r = 0; r < 30000; r += 13)
        values << r + (r % 8) / 8.0 << r / 100.0 + 0.005 << 1e8 + r / 1000.0;
    BasicExcelCell cell;
    QString read;
    for (const double value : qAsConst(values)) {
        // Whole values are left out because to_chars would write 1e+08 for 100000000, where the
        // cell's text has all the digits.
        if (value == std::trunc(value))
            continue;
        // The shortest form of a double takes at most 24 characters, so 32 are enough. to_chars
        // writes no terminating zero, hence the length is taken from the end pointer.
        char digits[32];
        const char *end = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general).ptr;
        cell.SetDouble(value);
        Zentrova::ware::CellToText(&cell, read);
        if (read != QLatin1String(digits, int(end - digits)))
            QFAIL(qPrintable(QStringLiteral("%1 read as %2").arg(QLatin1String(digits, int(end - digits)), read)));
    }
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
    // The buffer starts with an old text to show that reading replaces what it held instead of
    // adding to it.
    QString read = QStringLiteral("old");
    BasicExcelCell cell;
    BiffString latin;
    latin.text = QString::fromLatin1("caf\xe9 5\xb0");
    cell.SetText(&latin);
    Zentrova::ware::CellToText(&cell, read);
    QCOMPARE(read, QStringLiteral("café 5°"));
    // The same cell first gets 42 and is then turned into a formula, so 42 is the cached result to
    // be read.
    cell.SetInteger(42);
    cell.MakeFormula();
    Zentrova::ware::CellToText(&cell, read);
    QCOMPARE(read, QStringLiteral("42"));
    cell.Clear();
    Zentrova::ware::CellToText(&cell, read);
    QCOMPARE(read, QString());
    // Filled again because the cleared cell has just emptied it; otherwise a null cell that left
    // the buffer alone would pass unnoticed.
    read = QStringLiteral("old");
    Zentrova::ware::CellToText(nullptr, read);
    QCOMPARE(read, QString());
}

// The text is written into the caller's buffer: a copy the caller kept of
// an earlier cell's text must not change with the next cell.
void tst_ExcelCellText::keptTextsStayAsRead()
{
    BiffString wide;
    wide.text = QStringLiteral("橙岭保温杯12号 3列");
    wide.isWide = true;
    BasicExcelCell texts;
    texts.SetText(&wide);
    BasicExcelCell number;
    number.SetDouble(12.5);
    QStringList kept;
    QString read;
    // A copy of a QString shares its data with the buffer until one of them is written.
    // Alternating text and number for three rounds makes each new write follow a kept copy, which
    // would change if the write went into the shared data.
    for (int i = 0; i < 3; ++i) {
        Zentrova::ware::CellToText(&texts, read);
        kept << read;
        Zentrova::ware::CellToText(&number, read);
        kept << read;
    }
    QCOMPARE(kept, QStringList({wide.text, "12.5", wide.text, "12.5", wide.text, "12.5"}));
    // The cell's own string may be shared with the buffer as well, so it must also survive the
    // number written after it.
    QCOMPARE(wide.text, QStringLiteral("橙岭保温杯12号 3列"));
}

// A reader that keeps every cell's text holds a text once, however many
// cells name it, and a number's text at its own size.
void tst_ExcelCellText::keptTextsShareOrFit()
{
    BiffString latin;
    latin.text = QString(65535, QLatin1Char('x'));
    BasicExcelCell text;
    text.SetText(&latin);
    BasicExcelCell number;
    number.SetDouble(12.5);
    QString buffer;
    // One buffer serves all four calls, and the same text cell is read twice with a number in
    // between.
    const QStringList kept{Zentrova::ware::KeptCellText(&text, buffer), Zentrova::ware::KeptCellText(&number, buffer),
                           Zentrova::ware::KeptCellText(&text, buffer), Zentrova::ware::KeptCellText(nullptr, buffer)};
    QCOMPARE(kept, QStringList({latin.text, "12.5", latin.text, QString()}));
    // Equal data pointers prove that the kept text is the cell's string itself and not a second
    // copy of its 65535 characters.
    QCOMPARE(kept.at(0).constData(), latin.text.constData());
    QCOMPARE(kept.at(2).constData(), latin.text.constData());
    // The number's text must not hold on to spare room from the buffer, which would add up over
    // many kept cells.
    QCOMPARE(kept.at(1).capacity(), kept.at(1).size());
    QVERIFY(kept.at(3).isNull());
}

// A text that is refused gives 0. At most nine digits may stand before the dot once leading zeros
// are dropped: 999999999.99 is the largest price, 1000000000 is refused, yet 0000000001 is 1 and
// gives 100 cents. More than two decimals are refused, not rounded, and a dot needs digits on both
// sides.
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
    QTest::newRow("ten digits with leading zeros") << "0000000001" << qint64(100);
    QTest::newRow("plus sign") << "+5" << qint64(500);
    QTest::newRow("blanks around") << " 7.5 " << qint64(750);
    QTest::newRow("dot without decimals") << "5." << qint64(0);
    QTest::newRow("decimals alone") << ".5" << qint64(0);
    QTest::newRow("two dots") << "1.2.3" << qint64(0);
    QTest::newRow("letter after") << "12a" << qint64(0);
}

void tst_ExcelCellText::pricesInCents()
{
    QFETCH(QString, text);
    QFETCH(qint64, cents);
    QCOMPARE(Zentrova::ware::PriceInCents(text), cents);
}

QTEST_GUILESS_MAIN(tst_ExcelCellText)
#include "tst_ExcelCellText.moc"
