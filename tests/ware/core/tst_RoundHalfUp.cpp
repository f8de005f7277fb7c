/*
 * Feeds a table of doubles to RoundHalfUp and compares the qint64 results, from ordinary prices to
 * values that no qint64 can hold.
 */
#include "WarePlugin/core/RoundHalfUp.h"

#include <QtTest>

#include <limits>

using Zentrova::ware::RoundHalfUp;

class tst_RoundHalfUp : public QObject
{
    Q_OBJECT

private slots:
    void roundsHalfUp_data();
    void roundsHalfUp();
};

void tst_RoundHalfUp::roundsHalfUp_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<qint64>("rounded");

    QTest::newRow("half") << 2.5 << qint64(3);
    QTest::newRow("just below half") << 2.4999 << qint64(2);
    QTest::newRow("price in hundredths") << 1998.9999999 << qint64(1999);
    // The product can land just below 1999 in binary floating point, where plain truncation would
    // give 1998.
    QTest::newRow("19.99 元") << 19.99 * 100 << qint64(1999);
    QTest::newRow("zero") << 0.0 << qint64(0);
    // Half goes up, not away from zero: -2.5 becomes -2, whereas std::round would give -3.
    QTest::newRow("negative half") << -2.5 << qint64(-2);
    QTest::newRow("negative") << -2.6 << qint64(-3);
    QTest::newRow("large") << 4503599627370495.0 << qint64(4503599627370495LL);
    // Converting such a value directly to qint64 is undefined in C++, so the result must stop at
    // the limit.
    QTest::newRow("past the top") << 1e30 << std::numeric_limits<qint64>::max();
    QTest::newRow("past the bottom") << -1e30 << std::numeric_limits<qint64>::min();
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << std::numeric_limits<qint64>::max();
    QTest::newRow("no number") << std::numeric_limits<double>::quiet_NaN() << qint64(0);
}

void tst_RoundHalfUp::roundsHalfUp()
{
    QFETCH(double, value);
    QFETCH(qint64, rounded);
    QCOMPARE(RoundHalfUp(value), rounded);
}

QTEST_GUILESS_MAIN(tst_RoundHalfUp)
#include "tst_RoundHalfUp.moc"
