/*
 * Ships orders one after another through the request that fits the merchant type, and writes each
 * answer to the order database. Ship and ShipOverseas connect a request's finished signal to a
 * shared Outcome and hand ShipEach a function that sends one order; ShipEach resets the Outcome,
 * sends, stores and collects. This works only because the signal is delivered directly, before the
 * send returns. UpdateWaybill follows the same pattern for a single order, without the loop or the
 * stop flag.
 */
#include "TradePlugin/commands/OrderOutStorage.h"

#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/request/IZekOrderWaybillUpdate.h"
#include "TradePlugin/request/IZekOutStorage.h"
#include "TradePlugin/request/ZekOverseasOutStorage.h"

#include <memory>

namespace Zentrova {
namespace trade {

namespace {

// Only the order id, the logistics id and the waybill number are filled in; every other field
// keeps its default, so a request cannot count on them.
ORDER_LIST_STRUCT StoredRow(qint64 orderId)
{
    ORDER_LIST_STRUCT row;
    row.order_id = orderId;
    database::TradeDatabaseMgr::Instance()->GetTradeDb()->GetWaybill(orderId, row.logisticsid, row.awb_no);
    return row;
}

} // namespace

OrderOutStorage::OrderOutStorage(int userType, network::http::SyncHttpRequest &exchange)
    : m_userType(userType)
    , m_exchange(exchange)
{
}

void OrderOutStorage::SetListener(const Listener &listener)
{
    m_listener = listener;
}

// True means the run took place, not that every order shipped: single failures are found in
// outcomes. False comes only from a merchant type without a request, and outcomes is then
// untouched.
bool OrderOutStorage::Ship(const QList<qint64> &orderIds, int logisticsId, const QString &firstWaybill,
                           const QString &templateName, QList<Outcome> &outcomes, QString &error)
{
    std::unique_ptr<IZekOutStorage> request = IZekOutStorage::ForUserType(m_userType);
    if (!request) {
        error = tr("此用户类型（%1）不能出库").arg(m_userType);
        return false;
    }
    // One request serves the whole run, as it carries the waybill on from order to order; a new
    // request per order would start again at firstWaybill.
    request->SetLogistics(logisticsId, firstWaybill);
    request->PrepareWaybillRule(templateName);
    Outcome outcome;
    int shippedWith = logisticsId;
    // Directly: the request moves its waybill on right after the signal.
    QObject::connect(request.get(), &IZekOutStorage::OutStorageFinished, request.get(),
                     [&](qint64, int state, const QString &text) {
                         // Fills in the same Outcome that ShipEach has just reset. The order id is
                         // already set there, so the signal's own is ignored.
                         outcome.state = state;
                         outcome.error = text;
                         outcome.waybill = request->GetWaybill();
                         shippedWith = request->GetLogisticsId();
                     }, Qt::DirectConnection);
    outcomes = ShipEach(orderIds, outcome, [&](qint64 orderId) {
        request->ShipSync(StoredRow(orderId), WaitMs, m_exchange);
        // Read after ShipSync, when the slot has put in the logistics id the request really used.
        return shippedWith;
    });
    return true;
}

QList<OrderOutStorage::Outcome> OrderOutStorage::ShipOverseas(const QList<qint64> &orderIds)
{
    ZekOverseasOutStorage request;
    Outcome outcome;
    QObject::connect(&request, &ZekOverseasOutStorage::OutStorageFinished, &request,
                     [&](qint64, int state, const QString &text) {
                         outcome.state = state;
                         outcome.error = text;
                     }, Qt::DirectConnection);
    return ShipEach(orderIds, outcome, [&](qint64 orderId) {
        request.ShipSync(orderId, WaitMs, m_exchange);
        // The -1 tells Store that there is no waybill to write.
        return -1;
    });
}

// An answer cut short by a stop says nothing of its order, which keeps its state.
QList<OrderOutStorage::Outcome> OrderOutStorage::ShipEach(const QList<qint64> &orderIds, Outcome &outcome,
                                                          const std::function<int(qint64)> &send)
{
    QList<Outcome> outcomes;
    for (qint64 orderId : orderIds) {
        if (IsStopped())
            break;
        // Reset in place, because the slots hold a reference to this very object. Without it, an
        // order that got no answer would take over the state of the one before: after a shipped
        // order it would be stored as shipped too.
        outcome = Outcome();
        outcome.orderId = orderId;
        const int shippedWith = send(orderId);
        if (IsStopped())
            break;
        Store(outcome, shippedWith);
        outcomes << outcome;
    }
    return outcomes;
}

// The new waybill reaches the order database only once the request reports success, so a refused
// change leaves the stored one as it was.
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
    // Stays false when no signal arrives, which then counts as a failure.
    bool done = false;
    QObject::connect(request.get(), &IZekOrderWaybillUpdate::WaybillUpdateFinished, request.get(),
                     [&](qint64, bool succeeded, const QString &text) {
                         done = succeeded;
                         error = text;
                     }, Qt::DirectConnection);
    request->StartSyncRequest(WaitMs, m_exchange);
    if (done)
        database::TradeDatabaseMgr::Instance()->GetTradeDb()->SetWaybill(orderId, logisticsId, waybill);
    return done;
}

void OrderOutStorage::RequestStop()
{
    // A run does not clear the flag when it starts, so a later Ship on the same object sends
    // nothing and returns no outcomes.
    m_stop = true;
}

bool OrderOutStorage::IsStopped() const
{
    return m_stop;
}

void OrderOutStorage::Store(const Outcome &outcome, int logisticsId)
{
    // State 0 is the reset value, so an order without a new state is neither written nor told to
    // the listener, though it still appears in the returned outcomes.
    if (outcome.state == 0)
        return;
    auto orders = database::TradeDatabaseMgr::Instance()->GetTradeDb();
    orders->UpdateOrderState(outcome.state, outcome.orderId);
    // A waybill is written only for a shipped order with a real logistics id; the -1 of an
    // overseas shipment fails the second test.
    if (outcome.state == IZekOutStorage::Shipped && logisticsId >= 0)
        orders->SetWaybill(outcome.orderId, logisticsId, outcome.waybill);
    // Called after the writes, so a listener that reads the order database finds the new state.
    if (m_listener)
        m_listener(outcome);
}

} // namespace trade
} // namespace Zentrova
