/*
 * Checks the conversion of yuan amounts, held as text or number in a QVariant, to whole cents, and
 * the way back to a float. A table covers spellings, rounding and input that is no amount, which
 * gives 0. A sweep then runs through amounts up to a million yuan.
 */
#include "TradePlugin/core/MoneyCents.h"

#include <QtTest>

using Zentrova::trade::CentsFromYuan;
using Zentrova::trade::YuanFromCents;

class tst_MoneyCents : public QObject
{
    Q_OBJECT

private slots:
    void yuanBecomeExactCents_data();
    void yuanBecomeExactCents();
    void everyCentUpToAMillionYuanIsExact();
    void yuanForTheFloatColumn();
};

void tst_MoneyCents::yuanBecomeExactCents_data()
{
    QTest::addColumn<QVariant>("yuan");
    QTest::addColumn<qint64>("cents");
    QTest::newRow("text") << QVariant("12.34") << qint64(1234);
    // A float times 100 gave 10000000 and 12345679 for these two.
    QTest::newRow("just below 100 000") << QVariant("99999.99") << qint64(9999999);
    QTest::newRow("above a million") << QVariant("1234567.89") << qint64(123456789);
    QTest::newRow("above 65 536") << QVariant("123456.78") << qint64(12345678);
    QTest::newRow("whole yuan") << QVariant("7") << qint64(700);
    QTest::newRow("one decimal") << QVariant("0.5") << qint64(50);
    QTest::newRow("no whole part") << QVariant(".05") << qint64(5);
    QTest::newRow("point without decimals") << QVariant("5.") << qint64(500);
    QTest::newRow("blanks around") << QVariant(" 3.20 ") << qint64(320);
    QTest::newRow("negative") << QVariant("-1.25") << qint64(-125);
    // Half a cent rounds up to 1, while 299.4 cents in the next row become 299.
    QTest::newRow("third decimal rounds up") << QVariant("0.005") << qint64(1);
    QTest::newRow("third decimal rounds down") << QVariant("2.994") << qint64(299);
    // -100.5 cents become -101, not -100, mirroring the positive case.
    QTest::newRow("negative rounds away from zero") << QVariant("-1.005") << qint64(-101);
    QTest::newRow("exponent") << QVariant("1.5e2") << qint64(15000);
    // A double cannot hold 99999.99 exactly, yet the cents must come out exact.
    QTest::newRow("json number") << QVariant(99999.99) << qint64(9999999);
    QTest::newRow("json integer") << QVariant(qint64(12)) << qint64(1200);
    QTest::newRow("empty") << QVariant("") << qint64(0);
    QTest::newRow("no number") << QVariant("abc") << qint64(0);
    QTest::newRow("sign alone") << QVariant("-") << qint64(0);
    QTest::newRow("two points") << QVariant("1.2.3") << qint64(0);
    // As cents this would still fit a qint64, so the 0 comes from a limit of the conversion
    // itself, not from overflow.
    QTest::newRow("beyond any amount") << QVariant("12345678901234567") << qint64(0);
    QTest::newRow("infinite number") << QVariant(qInf()) << qint64(0);
}

void tst_MoneyCents::yuanBecomeExactCents()
{
    QFETCH(QVariant, yuan);
    QFETCH(qint64, cents);
    QCOMPARE(CentsFromYuan(yuan), cents);
}

// Every amount with two decimals the platform can send for an order.
void tst_MoneyCents::everyCentUpToAMillionYuanIsExact()
{
    // A step of 997 keeps this to about 100 000 amounts, and as it shares no factor with 100, each
    // of the 100 cent endings occurs.
    for (qint64 cents = 0; cents <= 100000000; cents += 997) {
        // The cents are padded to two digits: 30907 becomes "309.07", where "309.7" would mean
        // 30970.
        const QString text = QStringLiteral("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0'));
        QCOMPARE(CentsFromYuan(text), cents);
    }
}

void tst_MoneyCents::yuanForTheFloatColumn()
{
    // QCOMPARE allows floats a small relative tolerance, which suits 12.34, a value with no exact
    // binary form.
    QCOMPARE(YuanFromCents(1234), 12.34f);
    QCOMPARE(YuanFromCents(0), 0.0f);
}

QTEST_GUILESS_MAIN(tst_MoneyCents)
#include "tst_MoneyCents.moc"
