/*
 * Sends a changed company and waybill for a shipped order and reports the outcome by signal.
 * ForUserType picks the class for the merchant, GetParamJson builds the parameters from the public
 * members, and RequstResult turns the reply into one WaybillUpdateFinished. The members must be
 * set before the parameters are built.
 */
#include "TradePlugin/request/IZekOrderWaybillUpdate.h"

#include "TradePlugin/request/ZekQsaOrderWaybillUpdate.h"
#include "TradePlugin/request/ZekQsalOrderWaybillUpdate.h"
#include "TradePlugin/request/ZekQsbOrderWaybillUpdate.h"
#include "common/network/request/JsonObjectText.h"
#include "common/utils/ZLog.h"

namespace Zentrova {
namespace trade {

namespace {

// The platform already holds this waybill for the order.
const qint64 kAlreadyUpdated = 10400016;

} // namespace

IZekOrderWaybillUpdate::IZekOrderWaybillUpdate(QObject *parent)
    : ZekRequestBase(parent)
{
}

std::unique_ptr<IZekOrderWaybillUpdate> IZekOrderWaybillUpdate::ForUserType(int userType)
{
    switch (userType) {
    case 0:
    case 911:
        return std::make_unique<ZekQsaOrderWaybillUpdate>();
    case 2:
        return std::make_unique<ZekQsbOrderWaybillUpdate>();
    case 5:
        return std::make_unique<ZekQsalOrderWaybillUpdate>();
    default:
        return nullptr;
    }
}

// Each call asks for the next trade number and stores it in the mutable m_tradeNo, so calling this
// const method again changes the object.
QByteArray IZekOrderWaybillUpdate::GetParamJson() const
{
    m_tradeNo = NextTradeNumber();
    return network::request::JsonObjectText()
        .Add(QStringLiteral("order_id"), QString::number(m_orderId))
        .Add(QStringLiteral("logistics_id"), QString::number(m_logisticsId))
        .Add(QStringLiteral("waybill"), m_waybill)
        .Add(QStringLiteral("trade_no"), QString::number(m_tradeNo))
        .Utf8();
}

bool IZekOrderWaybillUpdate::RequstResult(network::http::HTTP_RETURN_STATE,
                                          const network::http::HTTP_RETURN_RESULT &result)
{
    QVariant json;
    // An error reply with kAlreadyUpdated counts as success, so repeating an update does not
    // report a failure.
    const bool ok = CheckResultError(result, json)
                    || ValueAt(json, {"error_response", "code"}).toLongLong() == kAlreadyUpdated;
    if (ok) {
        emit WaybillUpdateFinished(m_orderId, true, QString());
        return true;
    }
    // Built before the signal: a directly connected receiver may set m_orderId for the next order,
    // and the log line must still name this one.
    const QString text = QStringLiteral("订单%1 更新运单号失败，原因：%2").arg(m_orderId).arg(m_errorMsg);
    emit WaybillUpdateFinished(m_orderId, false, text);
    ZLOG_ERROR("trade", text);
    return false;
}

} // namespace trade
} // namespace Zentrova
