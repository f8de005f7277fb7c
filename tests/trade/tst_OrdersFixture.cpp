#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/query/OrderListQuery.h"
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
};

void tst_OrdersFixture::ordersOfEveryStateAreWrittenAsGenerated()
{
    TradeDbEnv env;
    QVERIFY(OrdersFixture::Write(45));
    QCOMPARE(env.Scalar("SELECT COUNT(*) FROM order_data").toInt(), 45);
    QCOMPARE(env.Scalar("SELECT COUNT(DISTINCT order_state) FROM order_data").toInt(), 15);
    QVERIFY(env.Scalar("SELECT COUNT(*) FROM coupon_detail").toInt() > 0);

    QList<ORDER_LIST_STRUCT> rows;
    QVERIFY(TradeDatabaseMgr::Instance()->GetTradeDb()->QueryOrderList(OrderListQuery::NewestFirst(), rows));
    QCOMPARE(rows.size(), 45);
    QCOMPARE(rows.first().order_id, OrdersFixture::OrderId(0));
    for (int i : {0, 7, 44}) {
        const auto order = OrdersFixture::Order(i);
        const ORDER_LIST_STRUCT &row = rows.at(i);
        QCOMPARE(row.order_id, order->GetOrderId());
        QCOMPARE(row.order_total_price, order->GetOrderTotalPrice());
        QCOMPARE(row.awb_no, order->GetAwbNo());
        QCOMPARE(row.attribute_texts.size(), qMax(1, order->GetItemList().size()));
    }
}

QTEST_GUILESS_MAIN(tst_OrdersFixture)
#include "tst_OrdersFixture.moc"
