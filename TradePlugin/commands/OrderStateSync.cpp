/*
 * Puts both questions through one shared request object, which differs only in the fields it is
 * told to fetch, and takes the answers back through two separate signals. An answer is written to
 * the order database first, and only a successful write is announced with StateStored or
 * RemarkStored. EvnetFinishedSignal is emitted last in both handlers, so a waiter finds the
 * outcome already stored or logged.
 */
#include "TradePlugin/commands/OrderStateSync.h"

#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/request/ZekGetOrderInfo.h"
#include "common/utils/ZLog.h"

namespace Zentrova {
namespace trade {

OrderStateSync::OrderStateSync(QObject *parent)
    : QObject(parent)
{
}

OrderStateSync::~OrderStateSync() = default;

void OrderStateSync::AskState(qint64 orderId)
{
    Ask(orderId, ZekGetOrderInfo::StateAndWaybill);
}

void OrderStateSync::AskRemark(qint64 orderId)
{
    Ask(orderId, ZekGetOrderInfo::SellerRemark);
}

// The request is made at the first use, with the user record of then.
void OrderStateSync::Ask(qint64 orderId, int fields)
{
    // Connected only when the request is created: connecting at each question would run the
    // handlers several times for one answer.
    if (!m_request) {
        m_request.reset(new ZekGetOrderInfo);
        connect(m_request.data(), &ZekGetOrderInfo::GetOrderStateFinishedSignals, this, &OrderStateSync::OnState);
        connect(m_request.data(), &ZekGetOrderInfo::GetOrderRemarkFinishedSignal, this, &OrderStateSync::OnRemark);
    }
    m_request->SetOrderId(orderId);
    m_request->SetFields(fields);
    m_request->StartRequest();
}

void OrderStateSync::OnState(qint64 orderId, int state, int logisticsId, const QString &waybill)
{
    if (StoreState(orderId, state, logisticsId, waybill))
        emit StateStored(orderId, state, logisticsId, waybill);
    emit EvnetFinishedSignal();
}

bool OrderStateSync::StoreState(qint64 orderId, int state, int logisticsId, const QString &waybill)
{
    // A state of -1 is logged and nothing is written, so OnState skips StateStored but still ends
    // the question.
    if (state == -1) {
        ZLOG_ERROR("trade", tr("订单%1更新状态未知，").arg(orderId));
        return false;
    }
    const QSharedPointer<database::TradeInterface> db = database::TradeDatabaseMgr::Instance()->GetTradeDb();
    // The state is written first. With a logistics id of 0 that is all that is needed; with an id
    // of 5, SetWaybill must succeed too.
    if (!db->UpdateOrderState(state, orderId) || (logisticsId > 0 && !db->SetWaybill(orderId, logisticsId, waybill))) {
        ZLOG_ERROR("trade", tr("订单%1更新状态后，更新数据库失败").arg(orderId));
        return false;
    }
    return true;
}

// A failed question keeps the stored remark.
void OrderStateSync::OnRemark(bool ok, qint64 orderId, const QString &remark)
{
    if (ok && !database::TradeDatabaseMgr::Instance()->GetTradeDb()->SetSellerRemark(orderId, remark))
        ZLOG_ERROR("trade", tr("订单%1 更新商家备注后保存失败").arg(orderId));
    else if (ok)
        emit RemarkStored(orderId, remark);
    emit EvnetFinishedSignal();
}

} // namespace trade
} // namespace Zentrova
