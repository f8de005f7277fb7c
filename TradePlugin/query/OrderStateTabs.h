#pragma once

#include "TradePlugin/Database/entity/ORDER_LIST_STRUCT.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

namespace Zentrova {
namespace trade {

// One state tab of the order view: its text, blanks included, and the code
// that chooses its orders.
struct OrderStateTab
{
    QString text;
    int code = 0;
};

// What a state tab lists: its WHERE condition, the sort clause and where the
// table's sort indicator goes.
struct OrderStateFilter
{
    QString where;
    int sortClause = 0;
    int indicatorColumn = 5;
    bool ascending = false;
};

// The state tabs of the order view for each merchant type, and the list
// statements behind them. Tab 11 lists every order, tab 12 only warehouse
// orders; every other tab leaves warehouse orders out.
class OrderStateTabs
{
public:
    enum Code
    {
        Waiting = 0,
        All = 11,
        Warehouse = 12
    };

    // The word a warehouse order's store_order holds.
    static QString WarehouseWord();
    static QList<OrderStateTab> ForUserType(int userType);
    // The search panel's states: each tab but the last, trimmed, without tab 12.
    static QMap<QString, QVariant> SearchStates(int userType);
    // The states of code; the warehouse part follows currentTab, the code of
    // the tab that is shown (a search on tabs 11 and 12 passes its own state).
    static OrderStateFilter Build(int code, int currentTab, int userType);
    static QString SortClause(int index);
    // The list statement of a filter, sorted.
    static QString ListSql(const OrderStateFilter &filter);
    // The list statement of a search's whole condition ("WHERE ( … ) …"), sorted.
    static QString SearchSql(const QString &condition, int sortClause);
    // The list statement of one order, its id bound as the one value.
    static QString SingleOrderSql();
    // The order's list record from the order database; false when the
    // statement failed or the order is not there.
    static bool LoadOrder(qint64 orderId, ORDER_LIST_STRUCT &order);

private:
    static QString States(int code, int userType);
    static QString StateTerms(const QList<int> &states);
};

} // namespace trade
} // namespace Zentrova
