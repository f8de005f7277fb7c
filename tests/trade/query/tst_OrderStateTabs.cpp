/*
 * Checks which state tabs a merchant type gets and which stored orders each tab's SQL returns,
 * using a real database instead of stubs. initTestCase creates a new user, builds the tables and
 * stores twenty orders once; the later tests only read them, so their expected ids depend on that
 * one data set. A tab's code goes through Build to a filter, then through ListSql or SearchSql to
 * a statement that Listed runs and reduces to order ids.
 */
#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/query/OrderStateTabs.h"
#include "trade/TradeDbEnv.h"

#include <QtTest>

using Zentrova::database::TradeDatabaseMgr;
using Zentrova::test::TradeDbEnv;
using Zentrova::trade::OrderStateFilter;
using Zentrova::trade::OrderStateTab;
using Zentrova::trade::OrderStateTabs;

namespace {

// Order id, state, warehouse order; ids rise with the order time.
struct StoredOrder
{
    qint64 id;
    int state;
    // True stores the warehouse word in store_order; false stores an empty string, not NULL.
    bool warehouse;
};

// Each state from -1 to 14 occurs once without the warehouse mark, so a tab that takes a wrong
// state shows an extra id. Orders 4, 18 and 19 repeat states 0, 8 and 3 with the mark, which shows
// whether a state tab lets warehouse orders in.
const QList<StoredOrder> kOrders{{1, -1, false}, {2, 0, false}, {3, 4, false}, {4, 0, true},   {5, 1, false},
                                 {6, 2, false},  {7, 3, false}, {8, 5, false}, {9, 6, false},  {10, 7, false},
                                 {11, 8, false}, {12, 9, false}, {13, 10, false}, {14, 11, false}, {15, 12, false},
                                 {16, 13, false}, {17, 14, false}, {18, 8, true}, {19, 3, true}};

// Keeps the row order, so comparing the result also checks the sort.
QList<qint64> Ids(const QList<ORDER_LIST_STRUCT> &rows)
{
    QList<qint64> ids;
    for (const ORDER_LIST_STRUCT &row : rows)
        ids << row.order_id;
    return ids;
}

} // namespace

// The view's state tabs for each merchant type and the orders each lists
// from a real order database.
class tst_OrderStateTabs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void tabsPerUserType_data();
    void tabsPerUserType();
    void searchStatesLeaveOutTheLastTabAndTheWarehouse();
    void tabListsItsOrders_data();
    void tabListsItsOrders();
    void searchOnTheWarehouseTabWithoutStateListsEveryWarehouseOrder();
    void oneOrderIsReadByItsBoundId();

private:
    QList<qint64> Listed(const QString &sql, const QVariantList &values = QVariantList()) const;

    TradeDbEnv m_env;
};

void tst_OrderStateTabs::initTestCase()
{
    QVERIFY(m_env.IsValid());
    m_env.UseNewUser();
    QVERIFY(TradeDatabaseMgr::Instance()->InitTables());
    for (const StoredOrder &order : kOrders) {
        // Order 3 gets time 09:03:00 and waybill JD97: the time rises with the id while the
        // waybill falls, so the two sort orders give opposite lists. The waybill number stays at
        // two digits (99 down to 81), which keeps text order equal to number order.
        QVERIFY(m_env.Exec(QStringLiteral("INSERT INTO order_data (order_id,order_state,store_order,order_start_time,"
                                          "awb_no) VALUES (%1,%2,'%3','2026-12-01T09:%4:00','JD%5')")
                               .arg(order.id)
                               .arg(order.state)
                               .arg(order.warehouse ? OrderStateTabs::WarehouseWord() : QString())
                               .arg(order.id, 2, 10, QLatin1Char('0'))
                               .arg(100 - order.id)));
    }
    // Stored before the warehouse column existed.
    QVERIFY(m_env.Exec("INSERT INTO order_data (order_id,order_state,order_start_time) VALUES (20,0,'2026-12-01T09:20:00')"));
}

QList<qint64> tst_OrderStateTabs::Listed(const QString &sql, const QVariantList &values) const
{
    QList<ORDER_LIST_STRUCT> rows;
    // Order ids here start at 1, so -100 matches no expected list. An empty list would look like a
    // query that ran and found nothing.
    if (!TradeDatabaseMgr::Instance()->GetTradeDb()->QueryOrderList(sql, rows, values))
        return {-100};
    return Ids(rows);
}

void tst_OrderStateTabs::tabsPerUserType_data()
{
    QTest::addColumn<int>("userType");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<int>>("codes");
    // The spaces around each text are part of the expected value. These three tabs close the list
    // for each merchant type in the table.
    const QStringList tail{"  锁定订单  ", "  岚仓订单  ", "  全部订单  "};
    const QList<int> tailCodes{3, 12, 11};
    QTest::newRow("QSA") << 0 << QStringList{"  等待出库  ", "  已出库  ", "  买家已收货  ", "  已取消  "} + tail
                         << QList<int>{0, 2, 7, 9} + tailCodes;
    const QStringList qsb{"  等待出库  ",     "  发往岚港配送中心  ", "  配送中心已收货  ",
                          "  已发货  ",       "  买家已收货  ",       "  拒收  "};
    QTest::newRow("QSB") << 2 << qsb + tail << QList<int>{0, 1, 5, 6, 7, 8} + tailCodes;
    QTest::newRow("QSAL") << 5 << qsb + tail << QList<int>{0, 1, 5, 6, 7, 8} + tailCodes;
    QTest::newRow("QSA_ABROAD") << 911
                                << QStringList{"  等待境外出库  ", "  等待境内发货  ", "  已发货  ", "  买家已收货  ",
                                               "  已取消  "} + tail
                                << QList<int>{0, 10, 2, 7, 9} + tailCodes;
    QTest::newRow("QSF") << 1 << QStringList{"  等待出库  "} + tail << QList<int>{0} + tailCodes;
    QTest::newRow("unset") << -1 << QStringList{"  等待出库  "} + tail << QList<int>{0} + tailCodes;
}

void tst_OrderStateTabs::tabsPerUserType()
{
    QFETCH(int, userType);
    QFETCH(QStringList, texts);
    QFETCH(QList<int>, codes);
    QStringList gotTexts;
    QList<int> gotCodes;
    for (const OrderStateTab &tab : OrderStateTabs::ForUserType(userType)) {
        gotTexts << tab.text;
        gotCodes << tab.code;
    }
    QCOMPARE(gotTexts, texts);
    QCOMPARE(gotCodes, codes);
}

void tst_OrderStateTabs::searchStatesLeaveOutTheLastTabAndTheWarehouse()
{
    const QMap<QString, QVariant> states = OrderStateTabs::SearchStates(0);
    // QMap returns its keys in string order, not tab order. Type 0 has seven tabs; without the
    // warehouse and all-orders tabs five remain, keyed by their text without the surrounding
    // spaces.
    QCOMPARE(states.keys(), (QStringList{"买家已收货", "已出库", "已取消", "等待出库", "锁定订单"}));
    QCOMPARE(states.value("已取消").toInt(), 9);
}

void tst_OrderStateTabs::tabListsItsOrders_data()
{
    QTest::addColumn<int>("userType");
    QTest::addColumn<int>("code");
    QTest::addColumn<QList<qint64>>("ids");
    QTest::addColumn<int>("indicator");
    QTest::addColumn<bool>("ascending");
    // Newest first: higher ids are later.
    QTest::newRow("waiting: -1, 0 and 4, no warehouse") << 0 << 0 << QList<qint64>{20, 3, 2, 1} << 5 << false;
    // By waybill, ascending: the waybill number falls as the id rises.
    QTest::newRow("sent to the centre") << 2 << 1 << QList<qint64>{9, 8, 6, 5} << 15 << true;
    // Orders 5, 6, 8 and 11 hold states 1, 2, 5 and 8. Type 911 drops state 2, which its code 10
    // tab lists instead, and adds state 14; type 2 takes neither.
    QTest::newRow("QSA shipped keeps 2") << 0 << 2 << QList<qint64>{11, 8, 6, 5} << 15 << true;
    QTest::newRow("overseas shipped takes 14") << 911 << 2 << QList<qint64>{17, 11, 8, 5} << 15 << true;
    QTest::newRow("QSB shipped takes neither") << 2 << 2 << QList<qint64>{11, 8, 5} << 15 << true;
    QTest::newRow("locked") << 0 << 3 << QList<qint64>{14} << 5 << false;
    QTest::newRow("centre received") << 2 << 5 << QList<qint64>{10} << 5 << false;
    QTest::newRow("sent") << 2 << 6 << QList<qint64>{11} << 5 << false;
    QTest::newRow("received") << 0 << 7 << QList<qint64>{13, 12} << 5 << false;
    // A tab code is not a stored state: codes 8 and 9 both select state 3.
    QTest::newRow("refused lists state 3") << 2 << 8 << QList<qint64>{7} << 5 << false;
    QTest::newRow("cancelled lists state 3") << 0 << 9 << QList<qint64>{7} << 5 << false;
    QTest::newRow("waiting at home") << 911 << 10 << QList<qint64>{16, 15, 6} << 5 << false;
    QTest::newRow("warehouse: every state") << 0 << 12 << QList<qint64>{19, 18, 4} << 5 << false;
    QList<qint64> all;
    for (int i = 20; i >= 1; --i)
        all << i;
    QTest::newRow("all, warehouse too") << 0 << 11 << all << 5 << false;
}

void tst_OrderStateTabs::tabListsItsOrders()
{
    QFETCH(int, userType);
    QFETCH(int, code);
    QFETCH(QList<qint64>, ids);
    QFETCH(int, indicator);
    QFETCH(bool, ascending);
    // Build takes the state code first and the tab code second; choosing a tab passes the same
    // code for both.
    const OrderStateFilter filter = OrderStateTabs::Build(code, code, userType);
    QCOMPARE(filter.indicatorColumn, indicator);
    QCOMPARE(filter.ascending, ascending);
    QCOMPARE(filter.sortClause, ascending ? 1 : 0);
    QCOMPARE(Listed(OrderStateTabs::ListSql(filter)), ids);
}

// "请选择" in the panel is code 11 on the warehouse tab.
void tst_OrderStateTabs::searchOnTheWarehouseTabWithoutStateListsEveryWarehouseOrder()
{
    const OrderStateFilter filter = OrderStateTabs::Build(11, 12, 0);
    QCOMPARE(filter.where, QStringLiteral(" 1=1  AND (a.store_order='岚仓订单')"));
    const QString condition = QStringLiteral("WHERE ( %1) AND a.order_state=?").arg(filter.where);
    // The bound 8 narrows the filter to order 18. Order 11 has the same state but no warehouse
    // mark, and orders 4 and 19 have the mark but other states.
    QCOMPARE(Listed(OrderStateTabs::SearchSql(condition, filter.sortClause), {8}), (QList<qint64>{18}));
    QCOMPARE(Listed(OrderStateTabs::SearchSql(QStringLiteral("WHERE ( %1)").arg(filter.where), 0)),
             (QList<qint64>{19, 18, 4}));
}

void tst_OrderStateTabs::oneOrderIsReadByItsBoundId()
{
    ORDER_LIST_STRUCT order;
    QVERIFY(OrderStateTabs::LoadOrder(18, order));
    QCOMPARE(order.order_state, qint16(8));
    QCOMPARE(order.store_order, QStringLiteral("岚仓订单"));
    // No order 99 is stored, so a missing row has to come back as false rather than as an empty
    // order.
    QVERIFY(!OrderStateTabs::LoadOrder(99, order));
}

QTEST_GUILESS_MAIN(tst_OrderStateTabs)
#include "tst_OrderStateTabs.moc"
