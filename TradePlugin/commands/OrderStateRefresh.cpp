#include "TradePlugin/commands/OrderStateRefresh.h"

#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/Database/entity/OrderTexts.h"
#include "TradePlugin/request/ZekGetOrderInfo.h"

namespace Zentrova {
namespace trade {

OrderStateRefresh::OrderStateRefresh(QObject *parent)
    : QObject(parent)
{
}

OrderStateRefresh::~OrderStateRefresh() = default;

// The request is made at the first use, with the user record of then.
void OrderStateRefresh::Start(qint64 orderId)
{
    if (!m_request) {
        m_request.reset(new ZekGetOrderInfo);
        connect(m_request.data(), &ZekGetOrderInfo::GetOrderStateFinishedSignals, this, &OrderStateRefresh::Store);
    }
    m_orderId = orderId;
    m_request->SetFields(ZekGetOrderInfo::StateAndWaybill);
    m_request->SetOrderId(orderId);
    m_request->StartRequest();
}

// A failed answer names the order asked for; a state the program does not
// know is no state to store.
void OrderStateRefresh::Store(qint64 orderId, int orderState, int logisticsId, const QString &waybill)
{
    if (orderState < 0) {
        const QString reason = m_request->GetErrorMsg();
        emit Finished(m_orderId, false, reason.isEmpty() ? tr("订单%1 信息获取失败").arg(m_orderId) : reason);
        return;
    }
    const QSharedPointer<database::TradeInterface> db = database::TradeDatabaseMgr::Instance()->GetTradeDb();
    if (!db->UpdateOrderState(orderState, orderId) || !db->SetWaybill(orderId, logisticsId, waybill)) {
        emit Finished(orderId, false, tr("订单%1状态保存失败").arg(orderId));
        return;
    }
    emit Finished(orderId, true, utils::entity::OrderStateText(orderState));
}

} // namespace trade
} // namespace Zentrova
