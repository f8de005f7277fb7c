/*
 * Checks that OrderLineReader gives the same lines for an order as loading the whole order through
 * TradeDb. Before each data row init() saves three orders for a new user; both readings are then
 * turned into texts and compared. A second test renames the order table to see a reader fail while
 * the table is away and work again once it is back.
 */
#include "TradePlugin/Database/OrderLineReader.h"
#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "trade/TradeDbEnv.h"

#include <QScopedPointer>
#include <QtTest>

using namespace Zentrova::database;
using namespace Zentrova::utils::entity;
using Zentrova::test::TradeDbEnv;

using Line = OrderLineReader::Line;

namespace {

const qint64 kUnknownOrder = 999;

// Lines whose fields all differ, so that a column read into the wrong field shows.
bool SaveOrder(qint64 orderId, int lineCount)
{
    OrderDataEntity order;
    order.SetOrderId(orderId);
    QList<OrderItemEntityPtr> items;
    for (int i = 0; i < lineCount; ++i) {
        OrderItemEntityPtr item(new OrderItemEntity);
        item->SetOrderId(orderId);
        // Keeps the ids of different orders apart: order 1 has 10, 11 and 12, and order 3 has 30.
        item->SetSkuId(orderId * 10 + i);
        item->SetSkuName(QStringLiteral("杯子 %1").arg(i));
        item->SetProductNo(QStringLiteral("P-%1").arg(i));
        item->SetOuterSkuId(QStringLiteral("SKU%1").arg(orderId * 10 + i));
        item->SetItemTotal(quint32(i + 2));
        items << item;
    }
    order.SetItemList(items);
    bool existed = false;
    return TradeDatabaseMgr::Instance()->GetTradeDb()->SaveOrder(&order, existed, false);
}

// The fields of the lines, one text each.
QStringList Texts(const QList<Line> &lines)
{
    QStringList texts;
    for (const Line &line : lines)
        texts << QStringLiteral("%1|%2|%3|%4").arg(line.productNo, line.skuName, line.outerSkuId).arg(line.itemTotal);
    return texts;
}

// The same of the order as TradeDb reads it whole.
QStringList JoinedTexts(qint64 orderId)
{
    OrderDataEntity order;
    // Texts() puts bars between the fields of a line, so this word can never equal a reader's
    // result and a failed load fails the comparison.
    if (!TradeDatabaseMgr::Instance()->GetTradeDb()->LoadOrder(orderId, &order))
        return {QStringLiteral("unreadable")};
    QList<Line> lines;
    for (const OrderItemEntityPtr &item : order.GetItemList())
        lines << Line{item->GetProductNo(), item->GetSkuName(), item->GetOuterSkuId(), item->GetItemTotal()};
    return Texts(lines);
}

} // namespace

class tst_OrderLineReader : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void linesAreThoseOfTheJoinedOrder_data();
    void linesAreThoseOfTheJoinedOrder();
    void orderTableAwayFailsOnlyWhileItIsAway_data();
    void orderTableAwayFailsOnlyWhileItIsAway();

private:
    QScopedPointer<TradeDbEnv> m_env;
};

void tst_OrderLineReader::init()
{
    // QtTest calls init() before every data row, so the environment is made once and kept, while
    // the user changes each time. The tables must exist before the orders are saved.
    if (!m_env)
        m_env.reset(new TradeDbEnv);
    m_env->UseNewUser();
    QVERIFY(TradeDatabaseMgr::Instance()->GetTradeDb()->InitTables());
    QVERIFY(SaveOrder(1, 3) && SaveOrder(2, 0) && SaveOrder(3, 1));
}

void tst_OrderLineReader::linesAreThoseOfTheJoinedOrder_data()
{
    QTest::addColumn<qint64>("orderId");
    QTest::addColumn<int>("count");
    QTest::newRow("three lines in stored order") << qint64(1) << 3;
    // The joined order reads one empty line: the list prints it as before.
    QTest::newRow("no lines") << qint64(2) << 1;
    QTest::newRow("unknown order") << kUnknownOrder << 0;
}

void tst_OrderLineReader::linesAreThoseOfTheJoinedOrder()
{
    QFETCH(qint64, orderId);
    QFETCH(int, count);
    OrderLineReader reader;
    QList<Line> lines;
    // Each order through the one statement, read after another order.
    for (const qint64 id : {qint64(3), orderId}) {
        QVERIFY(reader.Read(id, lines));
        QCOMPARE(Texts(lines), JoinedTexts(id));
    }
    // The list still holds the last order read. If Read() added to it instead of replacing it,
    // order 3's line would make the first row's count 4 and not 3.
    QCOMPARE(lines.size(), count);
}

void tst_OrderLineReader::orderTableAwayFailsOnlyWhileItIsAway_data()
{
    QTest::addColumn<bool>("readBefore");
    QTest::newRow("statement prepared before") << true;
    QTest::newRow("table away at the first order") << false;
}

void tst_OrderLineReader::orderTableAwayFailsOnlyWhileItIsAway()
{
    QFETCH(bool, readBefore);
    OrderLineReader reader;
    QList<Line> lines;
    // Reads only in the row that wants a statement prepared before. It leaves order 3's line in
    // the list, so the check for an empty list below also proves that a failed read clears it.
    QVERIFY(!readBefore || reader.Read(3, lines));
    QVERIFY(m_env->Exec("ALTER TABLE order_data RENAME TO order_data_away"));
    QVERIFY(!reader.Read(1, lines));
    QVERIFY(lines.isEmpty());
    QVERIFY(m_env->Exec("ALTER TABLE order_data_away RENAME TO order_data"));
    // The same reader goes on after its failure; no new one is made.
    QVERIFY(reader.Read(1, lines));
    QCOMPARE(Texts(lines), JoinedTexts(1));
}

QTEST_GUILESS_MAIN(tst_OrderLineReader)
#include "tst_OrderLineReader.moc"
