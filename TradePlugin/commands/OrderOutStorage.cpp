#include "TradePlugin/commands/OrderOutStorage.h"

#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/request/IZekOrderWaybillUpdate.h"
#include "TradePlugin/request/IZekOutStorage.h"
#include "TradePlugin/request/ZekOverseasOutStorage.h"

#include <QEventLoop>
#include <QTimer>

namespace Zentrova {
namespace trade {

namespace {

// Starts the request and waits for its one finished signal or the time-out.
template <typename Request, typename Signal, typename Start>
void RunAndWait(Request &request, Signal finished, Start start)
{
    QEventLoop loop;
    QTimer::singleShot(OrderOutStorage::WaitMs, &loop, &QEventLoop::quit);
    QObject::connect(&request, finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    start();
    loop.exec();
}

ORDER_LIST_STRUCT StoredRow(qint64 orderId)
{
    ORDER_LIST_STRUCT row;
    row.order_id = orderId;
    database::TradeDatabaseMgr::Instance()->GetTradeDb()->GetWaybill(orderId, row.logisticsid, row.awb_no);
    return row;
}

} // namespace

OrderOutStorage::OrderOutStorage(int userType)
    : m_userType(userType)
{
}

QList<OrderOutStorage::Outcome> OrderOutStorage::Ship(const QList<qint64> &orderIds, int logisticsId,
                                                      const QString &firstWaybill, const QString &templateName)
{
    QList<Outcome> outcomes;
    std::unique_ptr<IZekOutStorage> request = IZekOutStorage::ForUserType(m_userType);
    if (!request)
        return outcomes;
    request->SetLogistics(logisticsId, firstWaybill);
    request->PrepareWaybillRule(templateName);
    for (qint64 orderId : orderIds) {
        Outcome outcome;
        outcome.orderId = orderId;
        int shippedWith = logisticsId;
        // Directly: the request moves its waybill on right after the signal.
        QObject::connect(request.get(), &IZekOutStorage::OutStorageFinished, request.get(),
                         [&](qint64, int state, const QString &error) {
                             outcome.state = state;
                             outcome.error = error;
                             outcome.waybill = request->GetWaybill();
                             shippedWith = request->GetLogisticsId();
                         }, Qt::DirectConnection);
        RunAndWait(*request, &IZekOutStorage::OutStorageFinished, [&] { request->SetOrder(StoredRow(orderId)); });
        request->disconnect(request.get(), &IZekOutStorage::OutStorageFinished, nullptr, nullptr);
        Store(outcome, shippedWith);
        outcomes << outcome;
    }
    return outcomes;
}

QList<OrderOutStorage::Outcome> OrderOutStorage::ShipOverseas(const QList<qint64> &orderIds)
{
    QList<Outcome> outcomes;
    ZekOverseasOutStorage request;
    for (qint64 orderId : orderIds) {
        Outcome outcome;
        outcome.orderId = orderId;
        QObject::connect(&request, &ZekOverseasOutStorage::OutStorageFinished, &request,
                         [&](qint64, int state, const QString &error) {
                             outcome.state = state;
                             outcome.error = error;
                         }, Qt::DirectConnection);
        RunAndWait(request, &ZekOverseasOutStorage::OutStorageFinished, [&] { request.StartOutStorage(orderId); });
        request.disconnect(&request, &ZekOverseasOutStorage::OutStorageFinished, nullptr, nullptr);
        Store(outcome, -1);
        outcomes << outcome;
    }
    return outcomes;
}

bool OrderOutStorage::UpdateWaybill(qint64 orderId, int logisticsId, const QString &waybill, QString &error)
{
    std::unique_ptr<IZekOrderWaybillUpdate> request = IZekOrderWaybillUpdate::ForUserType(m_userType);
    if (!request) {
        error = tr("此用户类型不能修改运单");
        return false;
    }
    request->m_orderId = orderId;
    request->m_logisticsId = logisticsId;
    request->m_waybill = waybill;
    bool done = false;
    error = tr("修改运单超时");
    QObject::connect(request.get(), &IZekOrderWaybillUpdate::WaybillUpdateFinished, request.get(),
                     [&](qint64, bool succeeded, const QString &text) {
                         done = succeeded;
                         error = text;
                     }, Qt::DirectConnection);
    RunAndWait(*request, &IZekOrderWaybillUpdate::WaybillUpdateFinished, [&] { request->StartRequest(); });
    if (done)
        database::TradeDatabaseMgr::Instance()->GetTradeDb()->SetWaybill(orderId, logisticsId, waybill);
    return done;
}

void OrderOutStorage::Store(const Outcome &outcome, int logisticsId)
{
    if (outcome.state == 0)
        return;
    auto orders = database::TradeDatabaseMgr::Instance()->GetTradeDb();
    orders->UpdateOrderState(outcome.state, outcome.orderId);
    if (outcome.state == IZekOutStorage::Shipped && logisticsId >= 0)
        orders->SetWaybill(outcome.orderId, logisticsId, outcome.waybill);
}

} // namespace trade
} // namespace Zentrova
