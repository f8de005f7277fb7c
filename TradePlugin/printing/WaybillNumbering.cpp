/*
 * Checks a typed start number and then walks it through a run of orders. SelectTemplate must come
 * first, then CheckStartWaybill, which stores the number that Assign hands out and advances; a run
 * that updates the marketplace also needs CreateWaybillUpdateRequest beforehand.
 * StartWaybillUpdate and the slot OnWaybillUpdateFinished are two halves of one exchange, joined
 * by the m_awaited fields: the first fills them and waits, the second clears m_awaitedOrder and
 * leaves the result in m_updateOk.
 */
#include "TradePlugin/printing/WaybillNumbering.h"

#include "TradePlugin/core/AwbCreateFactory.h"
#include "TradePlugin/core/TradePaths.h"
#include "TradePlugin/core/UserInfo.h"
#include "TradePlugin/printing/OrderPrintHelpers.h"
#include "TradePlugin/printing/WaybillRanOut.h"
#include "TradePlugin/request/IZekOrderWaybillUpdate.h"
#include "common/utils/DotLog.h"
#include "common/utils/ZLog.h"

namespace Zentrova {
namespace trade {

WaybillNumbering::WaybillNumbering(QObject *parent)
    : QObject(parent)
{
}

WaybillNumbering::~WaybillNumbering() = default;

void WaybillNumbering::SelectTemplate(const QString &templateName)
{
    m_factory.reset(new AwbCreateFactory(templateName));
}

WaybillNumbering::StartCheck WaybillNumbering::CheckStartWaybill(const QString &typed, QString templateName)
{
    const QString waybill = typed.trimmed();
    if (waybill.isEmpty())
        return StartEmpty;
    if (!ExpressTemplateExists(templateName, CurrentUid()))
        return StartNoTemplate;
    if (!m_factory) {
        ZLOG_ERROR("trade", tr("打印快递单功能AwbCreateFactory内存分配失败"));
        return StartNoScript;
    }
    if (!m_factory->CheckValidity(waybill))
        return StartInvalid;
    // Reached only after all the checks: a refused entry leaves the former number in place.
    m_waybill = waybill;
    return StartValid;
}

bool WaybillNumbering::Assign(const QList<qint64> &orderIds, int logisticsId, bool onServer)
{
    // The start was checked: an empty or blank number is one the script did
    // not give after the last, and would clear the orders' waybills.
    if (WaybillRanOut(m_waybill) && !orderIds.isEmpty()) {
        m_failedOrder = orderIds.first();
        m_failureText = AwbCreateFactory::NoNextNumberText(m_failedOrder);
        return false;
    }
    // All orders of one call share one number, as with orders 7 and 8 in one parcel. If 8 fails, 7
    // has already been given it.
    for (const qint64 id : orderIds) {
        if (!onServer)
            emit UpdateWaybillSignals(id, logisticsId, m_waybill);
        else if (!StartWaybillUpdate(id, logisticsId))
            return false;
    }
    // A blank answer from the script is not judged here but at the next Assign, so the orders that
    // got the last good number still count as done.
    if (m_factory)
        m_waybill = m_factory->CreateAwb(m_waybill);
    return true;
}

void WaybillNumbering::CreateWaybillUpdateRequest()
{
    if (m_update)
        return;
    m_update = IZekOrderWaybillUpdate::ForUserType(UserInfo::Instance()->GetUserType());
    if (!m_update) {
        ZLOG_INFO("trade", tr("ExpressPrintDialog未知用户类型"));
        return;
    }
    connect(m_update.get(), &IZekOrderWaybillUpdate::WaybillUpdateFinished, this,
            &WaybillNumbering::OnWaybillUpdateFinished);
}

// The answer is matched by its order: one that comes after the wait is over
// must not store the number the run has moved on to.
bool WaybillNumbering::StartWaybillUpdate(qint64 orderId, int logisticsId)
{
    // The failure is noted in advance, so each early return already has its order and a text;
    // success resets only the order.
    m_failedOrder = orderId;
    m_failureText = tr("订单%1 运单号更新失败").arg(orderId);
    if (!m_update)
        return false;
    m_awaitedOrder = orderId;
    m_awaitedWaybill = m_waybill;
    m_awaitedLogistics = logisticsId;
    m_updateOk = false;
    m_update->m_orderId = orderId;
    m_update->m_logisticsId = logisticsId;
    m_update->m_waybill = m_waybill;
    m_update->StartRequest();
    WaitForEventFinished(this, m_updateWaitMs);
    // The slot zeroes m_awaitedOrder, so an unchanged value means that no answer came. Zeroing it
    // here makes the slot drop a later one.
    if (m_awaitedOrder == orderId) {
        m_failureText = tr("订单%1 运单号更新超时").arg(orderId);
        ZLOG_ERROR("trade", m_failureText);
        m_awaitedOrder = 0;
        return false;
    }
    if (m_updateOk)
        m_failedOrder = 0;
    return m_updateOk;
}

void WaybillNumbering::OnWaybillUpdateFinished(qint64 orderId, bool bSucc, QString errMsg)
{
    if (m_awaitedOrder == 0 || orderId != m_awaitedOrder) {
        ZLOG_WARN("trade", tr("订单%1 运单号更新的回复来得太晚，已忽略").arg(orderId));
        return;
    }
    // Cleared before the signals go out: a second reply for the same order finds nothing awaited.
    m_awaitedOrder = 0;
    m_updateOk = bSucc;
    if (!bSucc && !errMsg.isEmpty())
        m_failureText = errMsg;
    if (bSucc) {
        emit UpdateWaybillSignals(orderId, m_awaitedLogistics, m_awaitedWaybill);
        utils::DotLog::Instance()->Send(QStringLiteral("Trade"), QStringLiteral("OrderWaybillUpdate"), 0, QString());
    }
    // Sent on refusal too, and last, since the waiting method reads m_updateOk and m_failureText
    // once its loop ends.
    emit EvnetFinishedSignal();
}

} // namespace trade
} // namespace Zentrova
