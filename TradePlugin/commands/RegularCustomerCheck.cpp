/*
 * Reads the stored order on the caller's thread, then hands copies of the buyer's pin and the
 * order time to a worker thread, so the worker does not touch the database. The worker asks the
 * customer search page after page with blocking requests and emits Finished once, whether or not
 * the search decided.
 */
#include "TradePlugin/commands/RegularCustomerCheck.h"

#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/Database/entity/OrderDataEntity.h"
#include "TradePlugin/request/ZekCrmRegularCustomer.h"

#include <QThread>

namespace Zentrova {
namespace trade {

namespace {

// Limits one page's request; over the 50 pages of MaxPages the waits add up to 500 seconds at
// most.
const int kCrmTimeOutMs = 10000;

QString VerdictText(const QString &pin, bool decided, bool regular)
{
    if (!decided)
        return RegularCustomerCheck::tr("买家%1 是否老客户查询失败").arg(pin);
    return regular ? RegularCustomerCheck::tr("买家%1 是老客户").arg(pin)
                   : RegularCustomerCheck::tr("买家%1 不是老客户").arg(pin);
}

} // namespace

RegularCustomerCheck::RegularCustomerCheck(QObject *parent)
    : QObject(parent)
{
}

RegularCustomerCheck::~RegularCustomerCheck()
{
    // The worker's function uses this object, which must therefore outlive it.
    if (m_worker)
        m_worker->wait();
}

bool RegularCustomerCheck::Start(qint64 orderId)
{
    utils::entity::OrderDataEntity order;
    // The id is compared as well, so that a load which reports success without filling in this
    // order is refused.
    if ((m_worker && m_worker->isRunning())
        || !database::TradeDatabaseMgr::Instance()->GetTradeDb()->LoadFullOrder(orderId, &order)
        || order.GetOrderId() != orderId)
        return false;
    const QByteArray pin = order.GetPin().toLower().toUtf8();
    const QDateTime orderTime = order.GetOrderStartTime();
    // Deleting a running QThread aborts the program; the isRunning test above rules that out, and
    // deleting null does nothing.
    delete m_worker;
    m_worker = QThread::create([this, orderId, pin, orderTime] { Search(orderId, pin, orderTime); });
    m_worker->start();
    return true;
}

// Runs in the worker; Finished reaches the window queued.
void RegularCustomerCheck::Search(qint64 orderId, const QByteArray &pin, const QDateTime &orderTime)
{
    ZekCrmRegularCustomer request;
    request.SetCustomerPin(pin);
    request.SetOrderTime(orderTime);
    bool ok = true;
    // A failed request ends the search early, and Finished then reports whatever the request has
    // decided by that point.
    for (int page = 1; ok && !request.IsDecided() && page <= MaxPages; ++page) {
        request.SetCurrentPage(page);
        ok = request.StartSyncRequest(kCrmTimeOutMs);
    }
    emit Finished(orderId, request.IsDecided(), request.IsRegular(),
                  VerdictText(QString::fromUtf8(pin), request.IsDecided(), request.IsRegular()));
}

} // namespace trade
} // namespace Zentrova
