// 1 000 waiting QSA orders shipped by the out-storage operator against the
// fake order service, printing off: one request per order, its answer waited
// for in a local event loop, the row updated with bound values. The
// reference sends the same signed out-storage posts one after another
// through a bare SyncHttpRequest, reads each answer with QJsonDocument and
// runs one prepared UPDATE per order. The two ship in turns, each round on
// orders set back to waiting.

#include "BenchReport.h"
#include "TradePlugin/Database/TradeDbConnection.h"
#include "TradePlugin/outstorage/StockOutPrintOprator.h"
#include "TradePlugin/request/ZekQsaOutStorage.h"
#include "TurnsBench.h"
#include "common/network/http/SyncHttpRequest.h"
#include "trade/TradeRequestEnv.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>

using namespace Zentrova;

namespace {

const int kOrders = 1000;
const qint64 kFirstOrder = 88000001;
const int kCompany = 5;
const int kTimeOutMs = 60000;

QList<ORDER_LIST_STRUCT> g_rows;
test::TradeRequestEnv *g_env = nullptr;

// Each run ships waiting orders: a run before it left them shipped in the
// fake service, which then refuses them, and in the order table.
bool WaitAgain()
{
    for (const ORDER_LIST_STRUCT &row : qAsConst(g_rows)) {
        test::FakeOrderService::Order *order = g_env->Orders().FindOrder(row.order_id);
        if (!order)
            return false;
        order->state = QStringLiteral("WAIT_SELLER_STOCK_OUT");
    }
    return g_env->Db().Exec(QStringLiteral("UPDATE order_data SET order_state=0"));
}

bool ShipOurs()
{
    trade::StockOutPrintOprator op(g_rows, kCompany, QString(), QStringLiteral("SF0001"));
    int shipped = 0;
    QObject::connect(&op, &trade::StockOutPrintOprator::OrderStockOutFinishedSignal,
                     [&shipped](bool, int succeeded) { shipped = succeeded; });
    op.StartStockOut();
    return shipped == kOrders;
}

// The operator's request with the order taken without sending it.
struct BarePost : public trade::ZekQsaOutStorage
{
    using trade::IZekOutStorage::TakeOrder;
};

bool ShipBare(QSqlQuery &update)
{
    network::http::SyncHttpRequest exchange;
    BarePost post;
    post.SetLogistics(kCompany, QStringLiteral("SF0001"));
    for (const ORDER_LIST_STRUCT &row : qAsConst(g_rows)) {
        post.TakeOrder(row);
        const network::http::HTTP_RETURN_RESULT reply =
            exchange.Post(post.GetServerUrl(), post.BuildPostBody(), kTimeOutMs, true);
        const QString modified = QJsonDocument::fromJson(reply.body)
                                     .object()
                                     .value(QStringLiteral("order_qsa_outstorage_response"))
                                     .toObject()
                                     .value(QStringLiteral("modified"))
                                     .toString();
        if (modified.isEmpty())
            return false;
        update.addBindValue(8);
        update.addBindValue(kCompany);
        update.addBindValue(QStringLiteral("SF0001"));
        update.addBindValue(modified);
        update.addBindValue(QStringLiteral(""));
        update.addBindValue(row.order_id);
        if (!update.exec())
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    test::TradeRequestEnv env;
    if (!env.Start() || !env.StoreWaitingOrders(kFirstOrder, kOrders))
        return 1;
    g_env = &env;
    for (int i = 0; i < kOrders; ++i) {
        ORDER_LIST_STRUCT row;
        row.order_id = kFirstOrder + i;
        g_rows << row;
    }

    QSqlDatabase db;
    database::TradeDbConnection::Open(db);
    QSqlQuery update(db);
    if (!update.prepare(QStringLiteral("UPDATE order_data SET order_state=?,logisticsid=?,awb_no=?,out_bound_date=?,"
                                       "error_msg=? WHERE order_id=?")))
        return 1;
    // Rounds of seconds: no warming round in each block.
    TurnsBench::Add("ShippedInTurns",
                    {"1000 orders shipped, StockOutPrintOprator", 1.5, InTurns::ProcessCpu, 4, 1, false},
                    {&WaitAgain, &ShipOurs}, {&WaitAgain, [&update] { return ShipBare(update); }});
    TurnsBench::RunAll(argc, argv);
    return BenchReport::ExitStatus();
}
