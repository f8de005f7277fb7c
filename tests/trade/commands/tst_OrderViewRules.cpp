/*
 * Checks three sets of rules that need no widget, each as a table of cases. A tab is given by its
 * index and a merchant by the user type, and the expected values show where the type changes the
 * answer. The membership and row tables overlap: state 9 stays on tab 7 for user type 2 only, so a
 * change to one rule usually concerns the other as well.
 */
#include "TradePlugin/commands/DownloadedOrderMembership.h"
#include "TradePlugin/commands/OrderCommandButtons.h"
#include "TradePlugin/commands/StateChangeRows.h"

#include <QtTest>

using Zentrova::trade::DownloadedOrderMembership;
using Zentrova::trade::OrderCommandButtons;
using Zentrova::trade::OrderCommandSet;
using Zentrova::trade::StateChangeRows;

// Lets the set of commands be used as a column of a test table.
Q_DECLARE_METATYPE(OrderCommandSet)

namespace {

// Sets only the fields these rules are tested with; a warehouse order is recognised by the text in
// store_order, not by its state.
ORDER_LIST_STRUCT Order(int state, bool warehouse = false)
{
    ORDER_LIST_STRUCT order;
    order.order_state = qint16(state);
    if (warehouse)
        order.store_order = QStringLiteral("岚仓订单");
    return order;
}

} // namespace

// What the order view decides without widgets: which tab a downloaded order
// joins, which of the five order commands a tab offers, and what becomes of
// a row whose order changed its state.
class tst_OrderViewRules : public QObject
{
    Q_OBJECT

private slots:
    void downloadedOrderJoinsItsTab_data();
    void downloadedOrderJoinsItsTab();
    void commandsPerTab_data();
    void commandsPerTab();
    void rowAfterAStateChange_data();
    void rowAfterAStateChange();
};

void tst_OrderViewRules::downloadedOrderJoinsItsTab_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("warehouse");
    QTest::addColumn<int>("userType");
    QTest::addColumn<bool>("belongs");
    QTest::newRow("waiting on tab 0") << 0 << 0 << false << 0 << true;
    QTest::newRow("failed leaves tab 0") << 0 << 4 << false << 0 << false;
    // Warehouse orders are kept off the ordinary tabs, even with a state that would fit. The last
    // row shows the same for tab 3; tabs 11 and 12 do take them.
    QTest::newRow("warehouse waiting leaves tab 0") << 0 << 0 << true << 0 << false;
    QTest::newRow("centre tab takes 6") << 1 << 6 << false << 2 << true;
    // Tab 2 takes state 8 but not state 1, so an order just sent out does not appear there yet.
    QTest::newRow("shipped tab takes 8") << 2 << 8 << false << 0 << true;
    QTest::newRow("shipped tab leaves 1") << 2 << 1 << false << 0 << false;
    QTest::newRow("locked") << 3 << 11 << false << 0 << true;
    QTest::newRow("centre received") << 5 << 7 << false << 2 << true;
    QTest::newRow("sent") << 6 << 8 << false << 2 << true;
    // State 9 counts as received for user type 2 alone; types 0 and 911 are turned away in the
    // next two rows. State 10 is accepted for type 0.
    QTest::newRow("QSB received takes 9") << 7 << 9 << false << 2 << true;
    QTest::newRow("QSA received leaves 9") << 7 << 9 << false << 0 << false;
    QTest::newRow("overseas received leaves 9") << 7 << 9 << false << 911 << false;
    QTest::newRow("received takes 10") << 7 << 10 << false << 0 << true;
    // The same state 3 belongs to tab 8 for user type 2 and to tab 9 for user type 0.
    QTest::newRow("refused") << 8 << 3 << false << 2 << true;
    QTest::newRow("cancelled") << 9 << 3 << false << 0 << true;
    QTest::newRow("at home") << 10 << 12 << false << 911 << true;
    QTest::newRow("all takes a warehouse order") << 11 << 8 << true << 0 << true;
    // Tab 11 takes even -1, so a state that could not be recognised is still listed somewhere.
    QTest::newRow("all takes anything") << 11 << -1 << false << 0 << true;
    // Tab 12 looks at the warehouse mark, not at the state: 5 is let in with it, and 0 is turned
    // away without it.
    QTest::newRow("warehouse tab takes a warehouse order") << 12 << 5 << true << 0 << true;
    QTest::newRow("warehouse tab leaves others") << 12 << 0 << false << 0 << false;
    QTest::newRow("warehouse order leaves tab 3") << 3 << 11 << true << 0 << false;
}

void tst_OrderViewRules::downloadedOrderJoinsItsTab()
{
    QFETCH(int, tab);
    QFETCH(int, state);
    QFETCH(bool, warehouse);
    QFETCH(int, userType);
    QFETCH(bool, belongs);
    QCOMPARE(DownloadedOrderMembership::Belongs(tab, state, warehouse, userType), belongs);
}

void tst_OrderViewRules::commandsPerTab_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("userType");
    QTest::addColumn<QList<ORDER_LIST_STRUCT>>("checked");
    QTest::addColumn<OrderCommandSet>("commands");
    // The flags are given by position, so a new command in the struct means going through each of
    // these lists.
    const OrderCommandSet all{true, true, true, true, true};
    const OrderCommandSet none;
    const OrderCommandSet printing{false, false, true, true, false};
    QTest::newRow("waiting") << 0 << 0 << QList<ORDER_LIST_STRUCT>() << all;
    // The third flag is the waybill; it is the only one that user type 911 loses on tab 0, and it
    // is back on tab 10.
    QTest::newRow("overseas waiting: no waybill") << 0 << 911 << QList<ORDER_LIST_STRUCT>()
                                                  << OrderCommandSet{true, true, false, true, true};
    QTest::newRow("at home") << 10 << 911 << QList<ORDER_LIST_STRUCT>() << all;
    QTest::newRow("tab 1") << 1 << 2 << QList<ORDER_LIST_STRUCT>() << printing;
    QTest::newRow("tab 2") << 2 << 0 << QList<ORDER_LIST_STRUCT>() << printing;
    QTest::newRow("tab 7") << 7 << 0 << QList<ORDER_LIST_STRUCT>() << printing;
    // On tab 11 the ticked orders decide. All of them have to be waiting and none may be a
    // warehouse order; a single other one, like the state 8 below, takes all commands away. With
    // nothing ticked everything is offered.
    QTest::newRow("all, waiting ticked") << 11 << 0 << QList<ORDER_LIST_STRUCT>{Order(0), Order(0)} << all;
    QTest::newRow("all, none ticked") << 11 << 0 << QList<ORDER_LIST_STRUCT>() << all;
    QTest::newRow("all, a state-8 order ticked") << 11 << 0 << QList<ORDER_LIST_STRUCT>{Order(0), Order(8)} << none;
    QTest::newRow("all, a warehouse order ticked") << 11 << 0 << QList<ORDER_LIST_STRUCT>{Order(0, true)} << none;
    // One row per tab without commands; the number in the name tells the rows apart in the test
    // report.
    for (int tab : {3, 5, 6, 8, 9, 12})
        QTest::newRow(qPrintable(QStringLiteral("tab %1").arg(tab))) << tab << 0 << QList<ORDER_LIST_STRUCT>() << none;
}

void tst_OrderViewRules::commandsPerTab()
{
    QFETCH(int, tab);
    QFETCH(int, userType);
    QFETCH(QList<ORDER_LIST_STRUCT>, checked);
    QFETCH(OrderCommandSet, commands);
    QVERIFY(OrderCommandButtons::ForTab(tab, userType, checked) == commands);
}

// Tab, new state, merchant type; what a pushed message and what the
// synchronisation does with the row.
void tst_OrderViewRules::rowAfterAStateChange_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("userType");
    QTest::addColumn<int>("afterMessage");
    QTest::addColumn<int>("afterSync");
    // Held as int because the columns are int, which spares registering the enum as a metatype;
    // the results are cast in the same way before they are compared.
    const int keep = StateChangeRows::Keep;
    const int remove = StateChangeRows::Remove;
    const int reload = StateChangeRows::Reload;
    const int setState = StateChangeRows::SetState;
    QTest::newRow("waiting, cancelled") << 0 << 3 << 0 << remove << remove;
    QTest::newRow("waiting, still waiting") << 0 << 0 << 0 << keep << keep;
    QTest::newRow("shipped, kept shipped") << 2 << 8 << 0 << keep << keep;
    // The two ways part here: a pushed message leaves the row on tab 2, while the synchronisation
    // removes it.
    QTest::newRow("shipped, received") << 2 << 10 << 0 << keep << remove;
    // The new state fits the tab itself. A message then reloads the list, while the
    // synchronisation keeps the row; tab 3 with state 11 behaves alike.
    QTest::newRow("cancelled, cancelled") << 9 << 3 << 0 << reload << keep;
    QTest::newRow("cancelled, locked") << 9 << 11 << 0 << remove << remove;
    QTest::newRow("locked, locked") << 3 << 11 << 0 << reload << keep;
    QTest::newRow("received, 10") << 7 << 10 << 0 << keep << keep;
    // Follows the membership rule for state 9: the row stays for user type 2 and goes for 0 and
    // 911.
    QTest::newRow("received, 9 for QSB") << 7 << 9 << 2 << keep << keep;
    QTest::newRow("received, 9 for QSA") << 7 << 9 << 0 << remove << remove;
    QTest::newRow("received, 9 for QSA_ABROAD") << 7 << 9 << 911 << remove << remove;
    QTest::newRow("domestic, 12") << 10 << 12 << 911 << keep << keep;
    QTest::newRow("domestic, 3") << 10 << 3 << 911 << remove << remove;
    QTest::newRow("tab 4") << 4 << 3 << 0 << keep << keep;
    // Tab 11 lists orders of every state, so a row is not removed; the synchronisation only writes
    // the new state into it.
    QTest::newRow("all orders") << 11 << 3 << 0 << keep << setState;
    // The one case that both removes the row and reloads, and only after a message; the
    // synchronisation sets the state as on tab 11.
    QTest::newRow("warehouse") << 12 << 3 << 0 << int(StateChangeRows::RemoveAndReload) << setState;
    // An index beyond the last tab changes nothing, like tab 4 above.
    QTest::newRow("past the tabs") << 13 << 3 << 0 << keep << keep;
}

void tst_OrderViewRules::rowAfterAStateChange()
{
    QFETCH(int, tab);
    QFETCH(int, state);
    QFETCH(int, userType);
    QFETCH(int, afterMessage);
    QFETCH(int, afterSync);
    QCOMPARE(int(StateChangeRows::AfterMessage(tab, state, userType)), afterMessage);
    QCOMPARE(int(StateChangeRows::AfterSync(tab, state, userType)), afterSync);
}

QTEST_GUILESS_MAIN(tst_OrderViewRules)
#include "tst_OrderViewRules.moc"
