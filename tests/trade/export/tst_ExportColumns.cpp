/*
 * Checks the table that ties export column titles to their indexes, together with the helpers that
 * turn ticked titles into indexes and judge the number of ticked orders. The tests call static
 * functions only, so they need no setup and can run in any order.
 */
#include "TradePlugin/export/ExportColumns.h"

#include <QtTest>

using Zentrova::trade::ExportColumns;

class tst_ExportColumns : public QObject
{
    Q_OBJECT

private slots:
    void boxesFollowTheTitlesCodeUnits();
    void listedColumnsStartTicked();
    void indexesAscend();
    void orderCountHint_data();
    void orderCountHint();
};

void tst_ExportColumns::boxesFollowTheTitlesCodeUnits()
{
    const QStringList titles = ExportColumns::Map().keys();
    QCOMPARE(titles.size(), 25);
    // Each neighbour must be strictly smaller by QString's comparison, which goes by UTF-16 code
    // units and not by the rules of a language.
    for (int i = 1; i < titles.size(); ++i)
        QVERIFY(titles.at(i - 1) < titles.at(i));
    QCOMPARE(titles.first(), QStringLiteral("下单时间"));
    QCOMPARE(ExportColumns::Map().value(QStringLiteral("商家skuid")), 23);
    QCOMPARE(ExportColumns::Map().value(QStringLiteral("物流")), 20);
}

void tst_ExportColumns::listedColumnsStartTicked()
{
    // A title that is not among the columns is dropped, and the known ones keep their order.
    QCOMPARE(ExportColumns::InitiallyTicked(
                 {QStringLiteral("客户姓名"), QStringLiteral("订单编号"), QStringLiteral("没有的列")}),
             (QStringList{QStringLiteral("客户姓名"), QStringLiteral("订单编号")}));
}

void tst_ExportColumns::indexesAscend()
{
    // The titles come in as 21, 0, 3 and must leave sorted, whatever the order of ticking.
    QCOMPARE(ExportColumns::Indexes({QStringLiteral("运单号"), QStringLiteral("订单编号"), QStringLiteral("订购数量")}),
             (QList<int>{0, 3, 21}));
    QVERIFY(ExportColumns::Indexes({}).isEmpty());
}

void tst_ExportColumns::orderCountHint_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("hint");
    QTest::newRow("none") << 0 << QStringLiteral("提示：请勾选要操作的订单！");
    QTest::newRow("one") << 1 << QString();
    // The limit is inclusive: 10000 orders pass without a hint, 10001 is the first count refused.
    QTest::newRow("10 000") << 10000 << QString();
    QTest::newRow("10 001") << 10001 << QStringLiteral("数据量大于可处理容量，请重新选择（小于10000的自然数）！");
}

void tst_ExportColumns::orderCountHint()
{
    QFETCH(int, count);
    QFETCH(QString, hint);
    QCOMPARE(ExportColumns::OrderCountHint(count), hint);
}

QTEST_GUILESS_MAIN(tst_ExportColumns)
#include "tst_ExportColumns.moc"
