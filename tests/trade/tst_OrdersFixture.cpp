/*
 * Writes generated orders to a database and reads them back, once through the program's own list
 * query and once through plain SQL that looks for particular kinds of order. Each test, and each
 * data row, makes its own TradeDbEnv before it writes, so none sees another's orders.
 */
#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/Database/OrderListQuery.h"
#include "support/OrdersFixture.h"
#include "trade/TradeDbEnv.h"

#include <QSet>
#include <QtTest>

using namespace Zentrova::database;
using Zentrova::test::OrdersFixture;
using Zentrova::test::TradeDbEnv;
using Zentrova::trade::OrderListQuery;

class tst_OrdersFixture : public QObject
{
    Q_OBJECT

private slots:
    void ordersOfEveryStateAreWrittenAsGenerated();
    void ordersCoverWhatTheListTellsApart_data();
    void ordersCoverWhatTheListTellsApart();
};

void tst_OrdersFixture::ordersOfEveryStateAreWrittenAsGenerated()
{
    TradeDbEnv env;
    QVERIFY(OrdersFixture::Write(45));
    QCOMPARE(env.Scalar("SELECT COUNT(*) FROM order_data").toInt(), 45);
    // 45 orders are enough for all 15 states to occur.
    QCOMPARE(env.Scalar("SELECT COUNT(DISTINCT order_state) FROM order_data").toInt(), 15);
    QVERIFY(env.Scalar("SELECT COUNT(*) FROM coupon_detail").toInt() > 0);

    QList<ORDER_LIST_STRUCT> rows;
    QVERIFY(TradeDatabaseMgr::Instance()->GetTradeDb()->QueryOrderList(OrderListQuery::NewestFirst(), rows));
    QCOMPARE(rows.size(), 45);
    QCOMPARE(rows.first().order_id, OrdersFixture::OrderId(0));
    // Newest first puts generated order 0 at the top, so row i has to be order i. The samples are
    // the first, one in between and the last of 45.
    for (int i : {0, 7, 44}) {
        const auto order = OrdersFixture::Order(i);
        const ORDER_LIST_STRUCT &row = rows.at(i);
        QCOMPARE(row.order_id, order->GetOrderId());
        QCOMPARE(row.order_total_price, order->GetOrderTotalPrice());
        QCOMPARE(row.awb_no, order->GetAwbNo());
        // An order without items still gets one text: qMax(1, 0) is 1.
        QCOMPARE(row.attribute_texts.size(), qMax(1, order->GetItemList().size()));
    }
}

void tst_OrdersFixture::ordersCoverWhatTheListTellsApart_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("found");

    // SQLite gives 1 or 0 for the comparison, so the expected text is "1" whatever the number of
    // matching orders.
    QTest::newRow("warehouse") << "SELECT COUNT(*) > 0 FROM order_data WHERE store_order='岚仓订单'" << "1";
    QTest::newRow("QSAL of a centre") << "SELECT COUNT(*) > 0 FROM order_data WHERE order_type=25 AND cky2_name<>''"
                                      << "1";
    QTest::newRow("cash on delivery") << "SELECT COUNT(*) > 0 FROM order_data WHERE pay_type=1" << "1";
    // The inner ORDER BY puts the lengths in rising order before they are joined into one text.
    QTest::newRow("mobile lengths") << "SELECT GROUP_CONCAT(n) FROM (SELECT DISTINCT LENGTH(mobile) n FROM order_data "
                                       "ORDER BY n)"
                                    << "10,11,12";
    QTest::newRow("logistics ids") << "SELECT GROUP_CONCAT(l) FROM (SELECT DISTINCT logisticsid l FROM order_data "
                                      "WHERE awb_no<>'' ORDER BY l)"
                                   << "0,467,1274";
    // The pattern takes 张三1 as well as 张三10 to 张三19: 1 + 10 = 11 orders, if each name occurs once.
    // The number depends on the 60 orders written below.
    QTest::newRow("张三 with numbers") << "SELECT COUNT(*) FROM order_data WHERE fullname LIKE '张三1%'" << "11";
}

void tst_OrdersFixture::ordersCoverWhatTheListTellsApart()
{
    QFETCH(QString, sql);
    QFETCH(QString, found);
    TradeDbEnv env;
    QVERIFY(OrdersFixture::Write(60));
    QCOMPARE(env.Scalar(sql).toString(), found);
}

QTEST_GUILESS_MAIN(tst_OrdersFixture)
#include "tst_OrdersFixture.moc"
