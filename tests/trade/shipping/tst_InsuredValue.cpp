/*
 * Checks IsInsured against a table of box, limit and amount values. Each row's limits are packed
 * into an InsuredLimits and passed on with the box and the amount. The box must be on, and when
 * hasLimit is set the amount must also lie strictly between the two limits.
 */
#include "TradePlugin/shipping/InsuredValue.h"

#include <QtTest>

using namespace Zentrova::trade;

// When an order is sent insured: the box, and the limits around the
// insured amount.
class tst_InsuredValue : public QObject
{
    Q_OBJECT

private slots:
    void insuredWhenBoxOnAndAmountWithinLimits_data();
    void insuredWhenBoxOnAndAmountWithinLimits();
};

void tst_InsuredValue::insuredWhenBoxOnAndAmountWithinLimits_data()
{
    QTest::addColumn<bool>("boxOn");
    QTest::addColumn<bool>("hasLimit");
    QTest::addColumn<float>("lower");
    QTest::addColumn<float>("upper");
    QTest::addColumn<float>("amount");
    QTest::addColumn<bool>("insured");
    QTest::newRow("box off") << false << false << 0.0f << 0.0f << 300.0f << false;
    QTest::newRow("box off, within limits") << false << true << 100.0f << 500.0f << 300.0f << false;
    // Without hasLimit the bounds are ignored, so 9000 passes although upper is 500.
    QTest::newRow("no limit, any amount") << true << false << 100.0f << 500.0f << 9000.0f << true;
    QTest::newRow("within") << true << true << 100.0f << 500.0f << 300.0f << true;
    // Both limits are exclusive: 300 is insured, but 100 and 500 themselves are not.
    QTest::newRow("at the lower limit") << true << true << 100.0f << 500.0f << 100.0f << false;
    QTest::newRow("at the upper limit") << true << true << 100.0f << 500.0f << 500.0f << false;
    // Half steps are exact in float, so rounding cannot move these amounts onto a limit.
    QTest::newRow("below") << true << true << 100.0f << 500.0f << 99.5f << false;
    QTest::newRow("above") << true << true << 100.0f << 500.0f << 500.5f << false;
    // Exclusive limits of 200 and 200 leave no amount that could be insured.
    QTest::newRow("equal limits") << true << true << 200.0f << 200.0f << 200.0f << false;
}

void tst_InsuredValue::insuredWhenBoxOnAndAmountWithinLimits()
{
    QFETCH(bool, boxOn);
    QFETCH(bool, hasLimit);
    QFETCH(float, lower);
    QFETCH(float, upper);
    QFETCH(float, amount);
    QFETCH(bool, insured);
    InsuredLimits limits;
    limits.hasLimit = hasLimit;
    limits.lower = lower;
    limits.upper = upper;
    QCOMPARE(IsInsured(boxOn, limits, amount), insured);
}

QTEST_GUILESS_MAIN(tst_InsuredValue)
#include "tst_InsuredValue.moc"
