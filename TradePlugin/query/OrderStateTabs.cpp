/*
 * Turns a merchant type and a tab code into the order view's tabs, their WHERE conditions and the
 * finished list statements. Build joins the order states of a code with the warehouse part for the
 * tab shown; ListSql puts the columns before that condition and the sort after it. Tab codes and
 * a.order_state values are separate numberings, and States maps one to the other.
 */
#include "TradePlugin/query/OrderStateTabs.h"

#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/Database/OrderListQuery.h"

#include <QCoreApplication>
#include <QStringList>

namespace Zentrova {
namespace trade {

namespace {

enum UserType
{
    Qsa = 0,
    Qsb = 2,
    Qsal = 5,
    QsaAbroad = 911
};

const int kSortWaybillColumn = 15;

QString Tr(const char *text)
{
    return QCoreApplication::translate("OrderStateTabs", text);
}

QList<OrderStateTab> TypeTabs(int userType)
{
    switch (userType) {
    case Qsa:
        return {{Tr("  已出库  "), 2}, {Tr("  买家已收货  "), 7}, {Tr("  已取消  "), 9}};
    case Qsb:
    case Qsal:
        return {{Tr("  发往岚港配送中心  "), 1}, {Tr("  配送中心已收货  "), 5}, {Tr("  已发货  "), 6},
                {Tr("  买家已收货  "), 7},       {Tr("  拒收  "), 8}};
    case QsaAbroad:
        return {{Tr("  等待境内发货  "), 10}, {Tr("  已发货  "), 2}, {Tr("  买家已收货  "), 7}, {Tr("  已取消  "), 9}};
    default:
        return {};
    }
}

} // namespace

QString OrderStateTabs::WarehouseWord()
{
    return QStringLiteral("岚仓订单");
}

QList<OrderStateTab> OrderStateTabs::ForUserType(int userType)
{
    QList<OrderStateTab> tabs{{userType == QsaAbroad ? Tr("  等待境外出库  ") : Tr("  等待出库  "), Waiting}};
    tabs += TypeTabs(userType);
    tabs += QList<OrderStateTab>{{Tr("  锁定订单  "), 3}, {Tr("  岚仓订单  "), Warehouse}, {Tr("  全部订单  "), All}};
    return tabs;
}

QMap<QString, QVariant> OrderStateTabs::SearchStates(int userType)
{
    QList<OrderStateTab> tabs = ForUserType(userType);
    // Drops the tab for all orders, which ForUserType must therefore keep last. Type 0 ends up
    // with codes 0, 2, 7, 9 and 3 once Warehouse is skipped.
    tabs.removeLast();
    QMap<QString, QVariant> states;
    for (const OrderStateTab &tab : tabs) {
        if (tab.code != Warehouse)
            states.insert(tab.text.trimmed(), tab.code);
    }
    return states;
}

// The parentheses hold the OR terms together when Build appends an AND, which binds tighter. {1,
// 8} gives (a.order_state = 1 or a.order_state = 8).
QString OrderStateTabs::StateTerms(const QList<int> &states)
{
    QStringList terms;
    for (int state : states)
        terms << QStringLiteral("a.order_state = %1").arg(state);
    return QLatin1Char('(') + terms.join(QStringLiteral(" or ")) + QLatin1Char(')');
}

// Code 2 depends on the type: 0 lists states 1, 8, 5 and 2, 911 has 14 in place of the 2, and the
// others stop at 1, 8 and 5. Warehouse has no states of its own and gets an empty string.
QString OrderStateTabs::States(int code, int userType)
{
    switch (code) {
    case 0:
        return StateTerms({-1, 0, 4});
    case 1:
        return StateTerms({1, 5, 6, 2});
    case 2:
        if (userType == Qsa)
            return StateTerms({1, 8, 5, 2});
        return StateTerms(userType == QsaAbroad ? QList<int>{1, 8, 5, 14} : QList<int>{1, 8, 5});
    case 3:
        return StateTerms({11});
    case 5:
        return StateTerms({7});
    case 6:
        return StateTerms({8});
    case 7:
        return StateTerms({9, 10});
    case 8:
    case 9:
        return StateTerms({3});
    case 10:
        return StateTerms({12, 13, 2});
    case All:
        return QStringLiteral(" 1=1 ");
    default:
        return QString();
    }
}

OrderStateFilter OrderStateTabs::Build(int code, int currentTab, int userType)
{
    OrderStateFilter filter;
    filter.where = States(code, userType);
    if (code == 1 || code == 2) {
        // These three belong together: clause 1 sorts by a.awb_no ascending, so the indicator has
        // to sit on the waybill column and point the same way.
        filter.sortClause = 1;
        filter.indicatorColumn = kSortWaybillColumn;
        filter.ascending = true;
    }
    const QString word = WarehouseWord();
    // Code 12 on tab 12 has no state part, so the store_order term stands alone; code 2 searched
    // on tab 12 gets both, joined by AND.
    if (currentTab == Warehouse) {
        const QString only = QStringLiteral("(a.store_order='%1')").arg(word);
        filter.where = filter.where.isEmpty() ? only : filter.where + QStringLiteral(" AND ") + only;
    } else if (currentTab != All) {
        // Orders stored before the column existed hold no word at all.
        filter.where += QStringLiteral(" AND (IFNULL(a.store_order,'')!='%1')").arg(word);
    }
    return filter;
}

// a.order_id settles ties, so rows with equal waybills or start times keep a fixed order.
QString OrderStateTabs::SortClause(int index)
{
    return index == 1 ? QStringLiteral("ORDER BY a.awb_no ASC, a.order_id ASC")
                      : QStringLiteral("ORDER BY a.order_start_time DESC,a.order_id DESC");
}

QString OrderStateTabs::ListSql(const OrderStateFilter &filter)
{
    return OrderListQuery::ListColumns() + QStringLiteral("WHERE ") + filter.where + QLatin1Char(' ')
           + SortClause(filter.sortClause);
}

QString OrderStateTabs::SearchSql(const QString &condition, int sortClause)
{
    return OrderListQuery::ListColumns() + condition + QLatin1Char(' ') + SortClause(sortClause);
}

QString OrderStateTabs::SingleOrderSql()
{
    return OrderListQuery::ListColumns() + QStringLiteral(" where a.order_id = ?");
}

// The order is written only when a row came back; on false it keeps what the caller had in it.
bool OrderStateTabs::LoadOrder(qint64 orderId, ORDER_LIST_STRUCT &order)
{
    QList<ORDER_LIST_STRUCT> rows;
    if (!database::TradeDatabaseMgr::Instance()->GetTradeDb()->QueryOrderList(SingleOrderSql(), rows, {orderId})
        || rows.isEmpty())
        return false;
    order = rows.first();
    return true;
}

} // namespace trade
} // namespace Zentrova
