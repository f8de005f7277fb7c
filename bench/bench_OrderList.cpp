// The order list over 100 000 orders of the orders fixture: QueryOrderList
// with each of the list's orderings, against a plain loop over the same
// statement reading its 33 columns into a vector without folding; then
// DeleteOrder of 1 000 orders.

#include "BenchReport.h"
#include "RatioReporter.h"
#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/Database/TradeDbConnection.h"
#include "TradePlugin/query/OrderListQuery.h"
#include "support/OrdersFixture.h"
#include "trade/TradeDbEnv.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

using namespace Zentrova;

namespace {

const int kOrders = 100000;
const int kDeleted = 1000;
const char kByTime[] = "ORDER BY a.order_start_time DESC,a.order_id DESC";
const char kByWaybill[] = "ORDER BY a.awb_no ASC, a.order_id ASC";

QString Statement(const char *ordering)
{
    return trade::OrderListQuery::ListColumns() + QLatin1String(ordering);
}

void Ours(benchmark::State &state, const char *ordering)
{
    const QString sql = Statement(ordering);
    for (auto _ : state) {
        QList<ORDER_LIST_STRUCT> rows;
        database::TradeDatabaseMgr::Instance()->GetTradeDb()->QueryOrderList(sql, rows);
        benchmark::DoNotOptimize(rows.size());
    }
}

void Reference(benchmark::State &state, const char *ordering)
{
    const QString sql = Statement(ordering);
    QSqlDatabase db;
    database::TradeDbConnection::Open(db);
    for (auto _ : state) {
        std::vector<QVariant> values;
        QSqlQuery query(db);
        query.setForwardOnly(true);
        query.exec(sql);
        while (query.next()) {
            for (int column = 0; column < 33; ++column)
                values.push_back(query.value(column));
        }
        benchmark::DoNotOptimize(values.size());
    }
}

void ByTimeOurs(benchmark::State &state) { Ours(state, kByTime); }
void ByTimeReference(benchmark::State &state) { Reference(state, kByTime); }
void ByWaybillOurs(benchmark::State &state) { Ours(state, kByWaybill); }
void ByWaybillReference(benchmark::State &state) { Reference(state, kByWaybill); }

double DeleteSeconds()
{
    QList<qint64> ids;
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
    const auto ms = benchmark::kMillisecond;
    benchmark::RegisterBenchmark("ByTimeOurs", ByTimeOurs)->Unit(ms)->Iterations(3);
    benchmark::RegisterBenchmark("ByTimeReference", ByTimeReference)->Unit(ms)->Iterations(3);
    benchmark::RegisterBenchmark("ByWaybillOurs", ByWaybillOurs)->Unit(ms)->Iterations(3);
    benchmark::RegisterBenchmark("ByWaybillReference", ByWaybillReference)->Unit(ms)->Iterations(3);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char *ordering : {"ByTime", "ByWaybill"})
        reporter.PrintRatios(std::string(ordering) + "Ours", std::string(ordering) + "Reference", "Order list",
                             ordering, 1.3);
    const double deleteSeconds = DeleteSeconds();
    if (deleteSeconds < 0)
        BenchReport::Failed("DeleteOrder of 1000 orders", "the deletion failed");
    else
        BenchReport::Bound("DeleteOrder of 1000 orders", deleteSeconds, "s", 0.5);
    benchmark::Shutdown();
    return BenchReport::ExitStatus();
}
