/*
 * Ships a list of orders in one blocking run over a shared HTTP exchange. Run gets the contract
 * code, then the waybill numbers, and then takes the orders one by one through Ship, which loads
 * the order, stores its number locally and sends the parcel. A failure before the first order ends
 * the run with an error, while one order's failure goes into its Outcome and the next order
 * follows. Numbers and orders are matched by position.
 */
#include "TradePlugin/commands/LangangExpress.h"

#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/request/LangangEtmsWaybillSend.h"
#include "TradePlugin/request/LangangEtmsWaybillcodeGet.h"
#include "TradePlugin/request/ZekCustomerCodeGet.h"
#include "TradePlugin/request/ZekGetOrderShouldPay.h"
#include "common/network/http/SyncHttpRequest.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/ZLog.h"

namespace Zentrova {
namespace trade {

using utils::entity::OrderDataEntity;

namespace {

const int kExpressTimeOutMs = 180000;
const int kCashOnDelivery = 1;

QSharedPointer<database::TradeInterface> ExpressDb()
{
    return database::TradeDatabaseMgr::Instance()->GetTradeDb();
}

} // namespace

const int LangangExpress::ExpressId = 2087;
const int LangangExpress::MaxRun = 100;

LangangExpress::LangangExpress(network::http::SyncHttpRequest &exchange)
    : m_exchange(exchange)
{
}

// Integer division counts the full runs and the remainder makes the last one: 250 gives 100, 100
// and 50, 200 gives 100 and 100, and 0 gives an empty list.
QList<int> LangangExpress::RunSizes(int count)
{
    QList<int> runs;
    for (int i = 0; i < count / MaxRun; ++i)
        runs << MaxRun;
    if (count % MaxRun > 0)
        runs << count % MaxRun;
    return runs;
}

bool LangangExpress::Run(const QList<qint64> &orderIds, QList<Outcome> &outcomes, QString &error)
{
    // Reset here so that the object can run again after a stop; a stop requested before Run has no
    // effect.
    m_stop = false;
    outcomes.clear();
    QString code;
    QStringList numbers;
    // The code has to come first, because the numbers are requested with it.
    if (!FetchContractCode(code, error) || !FetchNumbers(orderIds.size(), code, numbers, error))
        return false;
    for (int i = 0; i < orderIds.size() && !m_stop; ++i)
        outcomes << Ship(orderIds.at(i), numbers.at(i), code);
    // A stop also ends in true: outcomes is then shorter than orderIds, and the orders without an
    // Outcome were not shipped.
    return true;
}

void LangangExpress::RequestStop()
{
    // The flag is atomic, so another thread can set it while Run blocks.
    m_stop = true;
}

bool LangangExpress::FetchContractCode(QString &code, QString &error)
{
    ZekCustomerCodeGet request;
    // The handler has to run within StartSyncRequest, since code and error are read right after
    // that call.
    QObject::connect(&request, &ZekCustomerCodeGet::CustomerCodeGetFinished,
                     [&code, &error](const QString &customerCode, const QString &err) {
                         code = customerCode;
                         error = err;
                     });
    request.StartSyncRequest(kExpressTimeOutMs, m_exchange);
    if (error.isEmpty() && code.isEmpty())
        error = tr("没有岚港快递的签约编号！");
    return error.isEmpty();
}

// A short run fails the whole fetch: the orders would not all get a number.
bool LangangExpress::FetchNumbers(int count, const QString &code, QStringList &numbers, QString &error)
{
    for (int size : RunSizes(count)) {
        LangangEtmsWaybillcodeGet request;
        request.SetParam(size, code);
        if (!request.StartSyncRequest(kExpressTimeOutMs, m_exchange)) {
            error = tr("获取岚港运单号失败：%1").arg(request.GetErrorMsg().isEmpty() ? tr("运单号不足")
                                                                                  : request.GetErrorMsg());
            return false;
        }
        numbers << request.GetWaybillCodes();
    }
    return true;
}

LangangExpress::Outcome LangangExpress::Ship(qint64 orderId, const QString &waybill, const QString &code)
{
    Outcome outcome;
    outcome.orderId = orderId;
    outcome.waybill = waybill;
    // A missing order loads as a record without its number.
    OrderDataEntity order;
    if (!ExpressDb()->LoadFullOrder(orderId, &order) || order.GetOrderId() != orderId) {
        outcome.error = tr("订单%1不在本地订单库中！").arg(orderId);
        return outcome;
    }
    // Stored before the parcel is sent, so the service gets no number that the local database
    // failed to take. When the sending fails afterwards, the stored number stays with the order.
    if (!ExpressDb()->SetWaybill(orderId, ExpressId, waybill)) {
        outcome.error = tr("订单%1保存运单号失败！").arg(orderId);
        return outcome;
    }
    EtmsWaybillSendInfo info = ParcelOf(order);
    info.deliveryId = waybill;
    info.customerCode = code;
    outcome.sent = Send(info, outcome.error);
    return outcome;
}

EtmsWaybillSendInfo LangangExpress::ParcelOf(const OrderDataEntity &order)
{
    EtmsWaybillSendInfo info;
    const hubnest::CurrentUser *user = utils::HubnestHelp::Instance()->GetCurrentUser();
    info.orderId = QString::number(order.GetOrderId());
    info.senderName = user ? user->GetShopName() : QString();
    info.receiveName = order.GetFullname();
    info.receiveAddress = order.GetFullAddress();
    info.receiveMobile = order.GetMobile();
    // At least one package is declared, so a count of 0 is sent as 1.
    info.packageCount = qMax(1, order.GetPackageNum());
    if (order.GetPayType() == kCashOnDelivery) {
        info.collectionValue = 1;
        // The order's amount is divided by 100 for the service: 1250 becomes 12.5.
        info.collectionMoney = float(order.GetShouldPay() / 100.0);
    }
    info.guaranteeValue = order.GetGuaranteeValue();
    info.guaranteeValueAmount = order.GetGuaranteeValueAmount();
    return info;
}

bool LangangExpress::Send(EtmsWaybillSendInfo info, QString &error)
{
    LangangEtmsWaybillSend request;
    request.m_sendInfo = info;
    if (request.StartSyncRequest(kExpressTimeOutMs, m_exchange))
        return true;
    error = request.GetErrorMsg();
    // The amount is fetched only for this refusal; other errors return at once with their own
    // text. When the fetch fails, its error replaces the refusal.
    if (!error.contains(QStringLiteral("金额不符")) || !FetchAmountPayable(info.orderId, info.collectionMoney, error))
        return false;
    // The request holds its own copy of the parcel, so the changed amount has to be assigned again
    // before the second sending.
    request.m_sendInfo = info;
    const bool sent = request.StartSyncRequest(kExpressTimeOutMs, m_exchange);
    // Read again, because error still holds the text of the first refusal.
    error = request.GetErrorMsg();
    return sent;
}

bool LangangExpress::FetchAmountPayable(const QString &orderId, float &amount, QString &error)
{
    ZekGetOrderShouldPay request;
    request.SetOrderId(orderId);
    if (!request.StartSyncRequest(kExpressTimeOutMs, m_exchange)) {
        error = request.GetErrorMsg();
        return false;
    }
    amount = request.GetOrderShouldPay();
    return true;
}

} // namespace trade
} // namespace Zentrova
