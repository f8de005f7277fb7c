/*
 * Sends the parcel data of one stored order to the express service and retries once when the
 * amount is refused. Send loads the order, turns it into a record with Parcel, lets DeclareInsured
 * add the insured amount and passes the record to Deliver. After an amount refusal,
 * TakeAmountPayable fetches and stores the right amount, FillCollection puts it into the same
 * record and Deliver runs again. Each step leaves its failure text in m_error.
 */
#include "TradePlugin/shipping/PlatformParcelSend.h"

#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/request/ZekGetOrderShouldPay.h"
#include "common/utils/ZLog.h"

#include <QStringList>

namespace Zentrova {
namespace trade {

using utils::entity::OrderDataEntity;

namespace {

const int kCashOnDelivery = 1;

QSharedPointer<database::TradeInterface> ParcelDb()
{
    return database::TradeDatabaseMgr::Instance()->GetTradeDb();
}

// Runs for the first record and again after the amount was corrected. Both fields are set in
// either case, so nothing of an earlier amount remains.
void FillCollection(const OrderDataEntity &order, EtmsWaybillSendInfo &info)
{
    const bool cod = order.GetPayType() == kCashOnDelivery;
    info.collectionValue = cod ? 1 : 0;
    // The order holds cents and the record takes yuan: 1999 becomes 19.99.
    info.collectionMoney = cod ? float(order.GetShouldPay() / 100.0) : 0;
}

} // namespace

PlatformParcelSend::PlatformParcelSend(const SENDER_INFO &sender, bool insuredBox, const InsuredLimits &limits)
    : m_sender(sender)
    , m_insuredBox(insuredBox)
    , m_limits(limits)
{
}

EtmsWaybillSendInfo PlatformParcelSend::Parcel(const OrderDataEntity &order, const SENDER_INFO &sender,
                                               const QString &waybill)
{
    EtmsWaybillSendInfo info;
    info.deliveryId = waybill;
    info.salePlat = QStringLiteral("0010001");
    info.customerCode = sender.CustomerCode;
    info.orderId = QString::number(order.GetOrderId());
    info.senderName = sender.Name;
    info.senderAddress = QStringList{sender.Province, sender.City, sender.CityArea, sender.Town, sender.Address}.join(
        QLatin1Char(' '));
    info.senderMobile = sender.TelPhone;
    info.receiveName = order.GetFullname();
    info.receiveAddress = order.GetFullAddress();
    info.receiveMobile = order.GetMobile();
    info.packageCount = order.GetPackageNum();
    // These two figures are the same for every parcel; the order is not asked for them.
    info.weight = 1.0f;
    info.vloumn = 50.0f;
    FillCollection(order, info);
    return info;
}

// A stored order loads with its own id; a missing one keeps the new record's.
bool PlatformParcelSend::Send(qint64 orderId, const QString &waybill)
{
    // Clears the text an earlier Send on this object may have left.
    m_error.clear();
    OrderDataEntity order;
    const QSharedPointer<database::TradeInterface> db = ParcelDb();
    if (!db || !db->LoadOrder(orderId, &order) || order.GetOrderId() != orderId) {
        m_error = tr("获取本地数据库订单数据失败！");
        return false;
    }
    EtmsWaybillSendInfo info = Parcel(order, m_sender, waybill);
    // Done before the first delivery, so the insured amount is in the record on both tries.
    if (!DeclareInsured(order, info))
        return false;
    if (Deliver(info))
        return true;
    // The service's message text is what tells an amount refusal from other failures. Any other
    // failure ends here with its own text in m_error.
    if (!m_error.contains(QStringLiteral("金额不符")))
        return false;
    ZLOG_ERROR("trade", tr("发送订单信息失败！should_pay=%1,orderid=%2").arg(double(info.collectionMoney)).arg(info.orderId));
    if (!TakeAmountPayable(order))
        return false;
    // Only the collection fields change; the rest of the record goes out again as it was.
    FillCollection(order, info);
    ZLOG_ERROR("trade", tr("金融接口获取成功！amount=%1,orderid=%2").arg(double(info.collectionMoney)).arg(info.orderId));
    // There is no third try: a second refusal is final, whatever its reason.
    return Deliver(info);
}

// True means that sending may go on, which includes an order that is not insured at all. False
// means that the insured mark could not be stored.
bool PlatformParcelSend::DeclareInsured(const OrderDataEntity &order, EtmsWaybillSendInfo &info)
{
    if (!IsInsured(m_insuredBox, m_limits, order.GetGuaranteeValueAmount()))
        return true;
    info.guaranteeValue = true;
    info.guaranteeValueAmount = order.GetGuaranteeValueAmount();
    if (ParcelDb()->SetGuaranteeValue(true, order.GetOrderId()))
        return true;
    m_error = tr("订单%1保价信息保存失败！").arg(order.GetOrderId());
    return false;
}

bool PlatformParcelSend::Deliver(const EtmsWaybillSendInfo &info)
{
    // The request takes its data from this member, so it has to be filled before the start.
    m_send.m_sendInfo = info;
    // One Send can make up to three requests, two deliveries and one amount query, and each is
    // given the full m_waitMs.
    const bool sent = m_send.StartSyncRequest(m_waitMs);
    // Taken over after a success too, so the refusal text of the first try does not outlive a
    // successful second one.
    m_error = m_send.GetErrorMsg();
    return sent;
}

bool PlatformParcelSend::TakeAmountPayable(OrderDataEntity &order)
{
    ZekGetOrderShouldPay request;
    request.SetOrderId(QString::number(order.GetOrderId()));
    if (!request.StartSyncRequest(m_waitMs)) {
        m_error = request.GetErrorMsg();
        return false;
    }
    // Rounded because a decimal amount is rarely exact in binary: 19.99 may arrive as 19.9899998,
    // which truncation would turn into 1998 cents instead of 1999.
    const qint64 cents = qRound64(double(request.GetOrderShouldPay()) * 100.0);
    // The values fill the question marks in order: cents first, then the order id.
    if (!ParcelDb()->ExecSql(QStringLiteral("UPDATE order_data SET should_pay=? WHERE order_id=?"),
                             {cents, order.GetOrderId()})) {
        m_error = tr("订单%1应付金额保存失败！").arg(order.GetOrderId());
        return false;
    }
    // Changed only after the update succeeded; FillCollection reads the new amount from here.
    order.SetShouldPay(cents);
    return true;
}

} // namespace trade
} // namespace Zentrova
