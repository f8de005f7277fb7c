/*
 * Tests how QueryOrderList turns the joined rows of orders, lines and coupons into one record per
 * order. The orders are written once with plain SQL and shared by the tests, which add only
 * conditions and an ordering to the common column list. They check the texts gathered from lines
 * and coupons, the order of the records, bound values, a failing statement and the reading of
 * stored times.
 */
#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/Database/OrderListQuery.h"
#include "trade/TradeDbEnv.h"

#include <QtTest>

using namespace Zentrova::database;
using Zentrova::test::TradeDbEnv;
using Zentrova::trade::OrderListQuery;

namespace {

// The order number settles equal times, so that the sequence is fixed.
const char kByTime[] = "ORDER BY a.order_start_time DESC,a.order_id DESC";

} // namespace

class tst_OrderListQuery : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void oneRecordPerOrder_data();
    void oneRecordPerOrder();
    void recordsFollowTheOrdering();
    void interleavedOrdersKeepOneRecord();
    void conditionsAreBound();
    void failingStatementEmptiesTheRows();
    void storedTimesReadAsTheirText_data();
    void storedTimesReadAsTheirText();

private:
    bool Order(qint64 id, const QString &values = QString());
    QList<ORDER_LIST_STRUCT> Query(const QString &tail, const QVariantList &values = {});

    // Declared before the database pointer, so it is made first and destroyed after the pointer
    // has been released.
    TradeDbEnv m_env;
    QSharedPointer<TradeInterface> m_db;
};

// Runs once for the whole class, so a test that adds an order has to remove it again or the counts
// in the other tests change.
void tst_OrderListQuery::initTestCase()
{
    m_db = TradeDatabaseMgr::Instance()->GetTradeDb();
    QVERIFY(m_db->InitTables());
    // 1: no lines, no coupons, no company. 2: two lines (one of quantity 0)
    // times two coupons (one without a type). 3: an order of another day,
    // whose coupon type holds what looks like a marker.
    QVERIFY(Order(1, "'2014-05-01T10:00:00',1234,' 张三 ',' 139 ',' 北京路1号 ',NULL,'北京','朝阳'"));
    QVERIFY(Order(2, "'2014-05-02T10:00:00',5000,'李四','138','上海路2号',467,'上海','浦东'"));
    QVERIFY(Order(3, "'2014-04-30T10:00:00',100,'王五','137','广州路3号',463,'广东','广州'"));
    QVERIFY(m_env.Exec("INSERT INTO order_item (order_id,sku_id,sku_name,item_total,attributes) VALUES "
                       "(2,21,'杯子 红色 大号',2,'红色^大号'),(2,22,'勺子 银色',0,'银色'),(3,31,'碗',1,'')"));
    QVERIFY(m_env.Exec("INSERT INTO coupon_detail (order_id,sku_id,coupon_price,coupon_type) VALUES "
                       "(2,21,1234,'满减'),(2,22,500,''),(3,31,700,'满%1减')"));
}

// The values go into the statement as they are: the caller supplies all eight after the number, in
// column order and with their own quotes.
bool tst_OrderListQuery::Order(qint64 id, const QString &values)
{
    return m_env.Exec(QStringLiteral("INSERT INTO order_data (order_id,order_start_time,order_total_price,fullname,"
                                     "mobile,full_address,logisticsid,province,city) VALUES (%1,%2)")
                          .arg(id)
                          .arg(values));
}

QList<ORDER_LIST_STRUCT> tst_OrderListQuery::Query(const QString &tail, const QVariantList &values)
{
    QList<ORDER_LIST_STRUCT> rows;
    // A failing statement also gives an empty list, so callers cannot tell it from a query without
    // matches.
    if (!m_db->QueryOrderList(OrderListQuery::ListColumns() + tail, rows, values))
        rows.clear();
    return rows;
}

void tst_OrderListQuery::oneRecordPerOrder_data()
{
    QTest::addColumn<qint64>("orderId");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QStringList>("attributes");
    QTest::addColumn<QStringList>("coupons");
    QTest::addColumn<int>("logisticsId");
    // Without lines there is no item text, but there is still one attribute text, a single space.
    // A company stored as NULL reads as -1.
    QTest::newRow("no lines or coupons") << qint64(1) << QStringList() << QStringList{" "} << QStringList() << -1;
    // The join gives 2 x 2 = 4 rows that must not repeat texts. The line of quantity 0 has no item
    // text but keeps its attribute text, and the coupon without a type is left out. The price 1234
    // is printed as 12.34.
    QTest::newRow("two lines times two coupons")
        << qint64(2) << QStringList{"杯子 红色 大号 (数量:2)"} << QStringList{"红色 大号", "银色"}
        << QStringList{"满减:12.34"} << 467;
    // The "%1" in the coupon type must come out unchanged and not be filled while the text is put
    // together.
    QTest::newRow("line without attributes, coupon type holding a marker")
        << qint64(3) << QStringList{"碗 (数量:1)"} << QStringList{" "} << QStringList{"满%1减:7.00"} << 463;
}

void tst_OrderListQuery::oneRecordPerOrder()
{
    QFETCH(qint64, orderId);
    QFETCH(QStringList, items);
    QFETCH(QStringList, attributes);
    QFETCH(QStringList, coupons);
    QFETCH(int, logisticsId);
    const QList<ORDER_LIST_STRUCT> rows = Query(QStringLiteral("WHERE a.order_id=? ") + kByTime, {orderId});
    QCOMPARE(rows.size(), 1);
    const ORDER_LIST_STRUCT &row = rows.first();
    QCOMPARE(row.order_id, orderId);
    QCOMPARE(row.item_texts, items);
    QCOMPARE(row.attribute_texts, attributes);
    QCOMPARE(row.coupon_texts, coupons);
    QCOMPARE(row.logisticsid, logisticsId);
    QCOMPARE(row.package_num, 1);
    QVERIFY(!row.checked);
}

void tst_OrderListQuery::recordsFollowTheOrdering()
{
    QList<qint64> ids;
    const QList<ORDER_LIST_STRUCT> rows = Query(kByTime);
    for (const ORDER_LIST_STRUCT &row : rows)
        ids << row.order_id;
    QCOMPARE(ids, QList<qint64>({2, 1, 3}));
    // The second record is order 1. Its name, phone and address were stored with spaces around
    // them and must read without, and its region is the province and city joined.
    const ORDER_LIST_STRUCT &first = rows.at(1);
    QCOMPARE(first.fullname, QString("张三"));
    QCOMPARE(first.mobile, QString("139"));
    QCOMPARE(first.full_address, QString("北京路1号"));
    QCOMPARE(first.region, QString("北京朝阳"));
    QCOMPARE(first.order_total_price, qint64(1234));
    QCOMPARE(first.order_start_time, QDateTime(QDate(2014, 5, 1), QTime(10, 0)));

    ids.clear();
    // No order was given a waybill number, so the first key is equal for all and the order number
    // decides.
    for (const ORDER_LIST_STRUCT &row : Query("ORDER BY a.awb_no ASC, a.order_id ASC"))
        ids << row.order_id;
    QCOMPARE(ids, QList<qint64>({1, 2, 3}));
}

// By coupon price, order 3's row comes between order 2's.
void tst_OrderListQuery::interleavedOrdersKeepOneRecord()
{
    QList<qint64> ids;
    // Order 1 has no coupon and comes first, then order 2 at 500, order 3 at 700 and order 2 again
    // at 1234. The later rows of order 2 must join its first record, which keeps its place.
    for (const ORDER_LIST_STRUCT &row : Query("ORDER BY c.coupon_price ASC, b.rowid ASC"))
        ids << row.order_id;
    QCOMPARE(ids, QList<qint64>({1, 2, 3}));
}

void tst_OrderListQuery::conditionsAreBound()
{
    // Pasted into the statement, the quote would end the literal and the rest would match every
    // order. As a bound value it is only a pattern that no name fits.
    const QList<ORDER_LIST_STRUCT> rows =
        Query(QStringLiteral("WHERE a.fullname LIKE ? ESCAPE '\\' ") + kByTime, {QStringLiteral("%' OR 1=1 --%")});
    QVERIFY(rows.isEmpty());
    // The stored times have one fixed form, so comparing them as text follows time: orders 1 and 2
    // pass, and order 3 of 30 April does not.
    QCOMPARE(Query(QStringLiteral("WHERE a.order_start_time >= ? ") + kByTime, {"2014-05-01T00:00:00"}).size(), 2);
}

void tst_OrderListQuery::failingStatementEmptiesTheRows()
{
    // Filled first, so that the empty list below is the failing call's doing. That call goes to
    // the database directly, because Query() would clear the rows itself.
    QList<ORDER_LIST_STRUCT> rows = Query(kByTime);
    QCOMPARE(rows.size(), 3);
    QVERIFY(!m_db->QueryOrderList(QStringLiteral("SELECT nothing FROM nowhere"), rows));
    QVERIFY(rows.isEmpty());
}

void tst_OrderListQuery::storedTimesReadAsTheirText_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QDateTime>("time");
    const QDate day(2014, 5, 1);
    QTest::newRow("as orders are saved") << "2014-05-01T10:00:00" << QDateTime(day, QTime(10, 0));
    // Hour 24 is midnight at the start of the next day, while hour 25 below gives no time at all.
    QTest::newRow("end of the day") << "2014-05-01T24:00:00" << QDateTime(day.addDays(1), QTime(0, 0));
    QTest::newRow("no such day") << "2014-02-30T10:00:00" << QDateTime();
    QTest::newRow("no such hour") << "2014-05-01T25:00:00" << QDateTime();
    QTest::newRow("sign in the year") << "+014-05-01T10:00:00" << QDateTime(QDate(14, 5, 1), QTime(10, 0));
    QTest::newRow("year 0") << "0000-05-01T10:00:00" << QDateTime();
    QTest::newRow("milliseconds") << "2014-05-01T10:00:00.250" << QDateTime(day, QTime(10, 0, 0, 250));
    QTest::newRow("space for T") << "2014-05-01 10:00:00" << QDateTime(day, QTime(10, 0));
    QTest::newRow("UTC") << "2014-05-01T10:00:00Z" << QDateTime(day, QTime(10, 0), Qt::UTC);
    QTest::newRow("day only") << "2014-05-01" << QDateTime(day, QTime(0, 0));
    // A null text stands for SQL NULL, which must read as an invalid time.
    QTest::newRow("NULL") << QString() << QDateTime();
}

// Every stored form reads as QVariant::toDateTime reads it, in its zone.
void tst_OrderListQuery::storedTimesReadAsTheirText()
{
    QFETCH(QString, stored);
    QFETCH(QDateTime, time);
    const QString remove = QStringLiteral("DELETE FROM order_data WHERE order_id=9");
    // Clears what an earlier row may have left when it stopped halfway. The second removal comes
    // before the comparisons, because a failing one leaves the function at once.
    QVERIFY(m_env.Exec(remove));
    QVERIFY(Order(9, (stored.isNull() ? QStringLiteral("NULL") : "'" + stored + "'") + ",0,'','','',NULL,'',''"));
    const QList<ORDER_LIST_STRUCT> rows = Query(QStringLiteral("WHERE a.order_id=? ") + kByTime, {9});
    QVERIFY(m_env.Exec(remove));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().order_start_time, time);
    // Two times are equal when they name the same moment, so the zone kind needs its own check: on
    // a machine running in UTC, a local time would pass for a UTC one.
    QCOMPARE(rows.first().order_start_time.timeSpec(), time.timeSpec());
}

QTEST_GUILESS_MAIN(tst_OrderListQuery)
#include "tst_OrderListQuery.moc"
