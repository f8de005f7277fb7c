/*
 * Checks which entries the order table's context menu offers and which of them are greyed out.
 * Each row gives a user type, a tab and the states of the selected orders. Selected builds the
 * orders, Entries plans the menu, and Shown writes it as one line to compare. The text fixes the
 * order of the entries and the separators too, so moving an entry also breaks a row.
 */
#include "TradePlugin/commands/OrderContextMenuPlan.h"

#include <QtTest>

using Zentrova::trade::OrderContextMenuPlan;
using Zentrova::trade::OrderMenuEntry;

namespace {

QList<ORDER_LIST_STRUCT> Selected(const QList<int> &states)
{
    QList<ORDER_LIST_STRUCT> orders;
    for (int state : states) {
        ORDER_LIST_STRUCT order;
        // Ids count up from 1, so the orders differ. Apart from that only the state is set.
        order.order_id = orders.size() + 1;
        order.order_state = qint16(state);
        orders << order;
    }
    return orders;
}

// The menu as one line: "|" for a separator, "~" before an entry that cannot be chosen.
QString Shown(const QList<OrderMenuEntry> &entries)
{
    QStringList parts;
    for (const OrderMenuEntry &entry : entries) {
        if (entry.command == OrderMenuEntry::Separator)
            parts << QStringLiteral("|");
        else
            parts << (entry.enabled ? QString() : QStringLiteral("~")) + QString::fromUtf8(entry.text);
    }
    return parts.join(QLatin1Char(' '));
}

// These parts are the same in every row. The order details entry is not in the tail because it
// appears only for a single selected row.
const QString kHead = QStringLiteral("勾选 取消勾选 全选 | ");
const QString kTail = QStringLiteral(" | 同步订单状态及备注");

} // namespace

// The order table's context menu per merchant type, state tab and selected rows.
class tst_OrderContextMenuPlan : public QObject
{
    Q_OBJECT

private slots:
    void entries_data();
    void entries();
};

void tst_OrderContextMenuPlan::entries_data()
{
    QTest::addColumn<int>("userType");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QList<int>>("states");
    QTest::addColumn<QString>("menu");
    // Two separators in a row are part of the expected plan: the group between them is empty on
    // this tab.
    QTest::newRow("QSA waiting, one row")
        << 0 << 0 << QList<int>{0}
        << kHead + "编辑包裹数 出库 | 打印出库单 打印配货单 打印快递单 修改快递单号 修改收货人信息 | | 复制订单号 复制订单信息"
               + kTail + " 订单详情";
    // With two rows the package count and the consignee stay visible but cannot be chosen, as they
    // apply to one order.
    QTest::newRow("QSA waiting, two rows")
        << 0 << 0 << QList<int>{0, 0}
        << kHead + "~编辑包裹数 出库 | 打印出库单 打印配货单 打印快递单 修改快递单号 ~修改收货人信息 | | 复制订单号 复制订单信息"
               + kTail;
    // User type 2 loses the consignee entry and one separator with it, so no double separator is
    // left.
    QTest::newRow("QSB waiting: no consignee")
        << 2 << 0 << QList<int>{0}
        << kHead + "编辑包裹数 出库 | 打印出库单 打印配货单 打印快递单 修改快递单号 | 复制订单号 复制订单信息" + kTail
               + " 订单详情";
    QTest::newRow("overseas waiting: no waybill entries")
        << 911 << 0 << QList<int>{0}
        << kHead + "编辑包裹数 出库 | 打印出库单 打印配货单 修改收货人信息 | | 复制订单号 复制订单信息" + kTail
               + " 订单详情";
    // This tab adds package waybills and deleting. With two rows, package waybills are greyed out
    // but deleting is not.
    QTest::newRow("QSA shipped, one row")
        << 0 << 2 << QList<int>{8}
        << kHead + "打印出库单 打印配货单 打印快递单 修改快递单号 修改收货人信息 | 分包打印快递单 | 复制订单号 复制订单信息 删除订单"
               + kTail + " 订单详情";
    QTest::newRow("QSA shipped, two rows")
        << 0 << 2 << QList<int>{8, 8}
        << kHead
               + "打印出库单 打印配货单 打印快递单 修改快递单号 ~修改收货人信息 | ~分包打印快递单 | 复制订单号 复制订单信息 删除订单"
               + kTail;
    QTest::newRow("QSF shipped: no package waybills")
        << 1 << 2 << QList<int>{8}
        << kHead + "打印出库单 打印配货单 打印快递单 修改快递单号 | 复制订单号 复制订单信息 删除订单" + kTail + " 订单详情";
    QTest::newRow("overseas shipped home")
        << 911 << 7 << QList<int>{10}
        << kHead + "打印出库单 打印配货单 打印快递单 修改快递单号 修改收货人信息 | | 复制订单号 复制订单信息 删除订单" + kTail
               + " 订单详情";
    // Shipping comes first here, waybills stand before the picking list, and deleting is not
    // offered.
    QTest::newRow("overseas at home")
        << 911 << 10 << QList<int>{12}
        << kHead + "发货 | 打印出库单 打印快递单 打印配货单 修改快递单号 | 修改收货人信息 | | 复制订单号 复制订单信息" + kTail
               + " 订单详情";
    QTest::newRow("cancelled: no commands")
        << 0 << 9 << QList<int>{3} << kHead + "| 复制订单号 复制订单信息 删除订单" + kTail + " 订单详情";
    QTest::newRow("all, shipped") << 0 << 11 << QList<int>{8, 10}
                                  << kHead + "| 复制订单号 复制订单信息 删除订单" + kTail;
    // One order in any of these states greys out deleting for the whole selection, although the
    // other, in state 8, could be deleted.
    for (int state : {0, 4, 12, 13})
        QTest::newRow(qPrintable(QStringLiteral("all, one in state %1").arg(state)))
            << 0 << 11 << QList<int>{8, state} << kHead + "| 复制订单号 复制订单信息 ~删除订单" + kTail;
}

void tst_OrderContextMenuPlan::entries()
{
    QFETCH(int, userType);
    QFETCH(int, tab);
    QFETCH(QList<int>, states);
    QFETCH(QString, menu);
    QCOMPARE(Shown(OrderContextMenuPlan::Entries(userType, tab, Selected(states))), menu);
}

QTEST_GUILESS_MAIN(tst_OrderContextMenuPlan)
#include "tst_OrderContextMenuPlan.moc"
