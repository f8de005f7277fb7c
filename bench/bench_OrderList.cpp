// The order list over 100 000 orders of the orders fixture: QueryOrderList
// with each of the list's orderings, against a plain loop over the same
// statement reading its 33 columns into a vector without folding; then
// DeleteOrder of 1 000 orders.

#include "BenchReport.h"
#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/Database/TradeDbConnection.h"
#include "TradePlugin/Database/OrderListQuery.h"
#include "TurnsBench.h"
#include "support/OrdersFixture.h"
#include "trade/TradeDbEnv.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>

#include <vector>

using namespace Zentrova;

namespace {

const int kOrders = 100000;
const int kDeleted = 1000;
// order_id as the second key settles orders of equal time, so that their order doesn't depend on
// how the rows are read.
const char kByTime[] = "ORDER BY a.order_start_time DESC,a.order_id DESC";
const char kByWaybill[] = "ORDER BY a.awb_no ASC, a.order_id ASC";

// Nothing is put between the two parts, so the text of ListColumns has to end where an ORDER BY
// can follow.
QString Statement(const char *ordering)
{
    return trade::OrderListQuery::ListColumns() + QLatin1String(ordering);
}

bool Ours(const QString &sql)
{
    QList<ORDER_LIST_STRUCT> rows;
    database::TradeDatabaseMgr::Instance()->GetTradeDb()->QueryOrderList(sql, rows);
    return !rows.isEmpty();
}

bool Reference(const QString &sql)
{
    QSqlDatabase db;
    database::TradeDbConnection::Open(db);
    std::vector<QVariant> values;
    QSqlQuery query(db);
    // Set before exec: the query then needn't keep rows already passed, as the loop only goes
    // forward.
    query.setForwardOnly(true);
    if (!query.exec(sql))
        return false;
    while (query.next()) {
        // Has to follow the column count of ListColumns; with fewer the reference would read less
        // than the list does.
        for (int column = 0; column < 33; ++column)
            values.push_back(query.value(column));
    }
    return !values.empty();
}

double DeleteSeconds()
{
    QList<qint64> ids;
    // Takes every hundredth order (100000 / 1000 = 100), from index 0 to 99900, so the deletions
    // are spread over the table; the timer starts after the ids are built.
    for (int i = 0; i < kDeleted; ++i)
        ids << test::OrdersFixture::OrderId(i * (kOrders / kDeleted));
    QElapsedTimer timer;
    timer.start();
    const bool ok = database::TradeDatabaseMgr::Instance()->GetTradeDb()->DeleteOrder(ids);
    return ok ? timer.nsecsElapsed() / 1e9 : -1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    test::TradeDbEnv env;
    if (!env.IsValid() || !test::OrdersFixture::Write(kOrders))
        return 1;
    const QString byTime = Statement(kByTime);
    const QString byWaybill = Statement(kByWaybill);
    TurnsBench::Add(
        "ByTimeInTurns", {"Order list by time, 100 000 orders", 1.3, InTurns::ProcessCpu, 5, 1},
        [&byTime] { return Ours(byTime); }, [&byTime] { return Reference(byTime); });
    TurnsBench::Add(
        "ByWaybillInTurns", {"Order list by waybill, 100 000 orders", 1.3, InTurns::ProcessCpu, 5, 1},
        [&byWaybill] { return Ours(byWaybill); }, [&byWaybill] { return Reference(byWaybill); });
    TurnsBench::RunAll(argc, argv);
    // Deletes only after the list benches have run, since it takes away 1000 of the orders they
    // read. A result of -1 means DeleteOrder failed; a time is held against 0.5 s.
    const double deleteSeconds = DeleteSeconds();
    if (deleteSeconds < 0)
        BenchReport::Failed("DeleteOrder of 1000 orders", "the deletion failed");
    else
        BenchReport::Bound("DeleteOrder of 1000 orders", deleteSeconds, "s", 0.5);
    return BenchReport::ExitStatus();
}
