/*
 * Asks the service server for the payable amount of one order and reports it both by signal and
 * through a stored value. A run sends the order number as JSON. The reply must pass the shared
 * error check and then the test of its own result code before the amount is read. Whichever way
 * the reply turns out, GetOrderShouldPayFinished is emitted once, so a listener also hears of
 * failures.
 */
#include "TradePlugin/request/ZekGetOrderShouldPay.h"

#include "common/network/config/NetworkConfig.h"
#include "common/network/request/JsonObjectText.h"
#include "common/utils/ZLog.h"

namespace Zentrova {
namespace trade {

ZekGetOrderShouldPay::ZekGetOrderShouldPay(QObject *parent)
    : ZekRequestBase(parent)
{
}

void ZekGetOrderShouldPay::SetOrderId(const QString &orderId)
{
    m_orderId = orderId;
}

float ZekGetOrderShouldPay::GetOrderShouldPay() const
{
    return m_orderShouldPay;
}

QByteArray ZekGetOrderShouldPay::GetMethod() const
{
    return QByteArrayLiteral("zentrova.trade.shouldpay");
}

QByteArray ZekGetOrderShouldPay::GetParamJson() const
{
    return network::request::JsonObjectText().Add(QStringLiteral("orderId"), m_orderId).Utf8();
}

QString ZekGetOrderShouldPay::GetServerUrl() const
{
    return network::config::NetworkConfig::Instance()->GetServerUrl();
}

QByteArray ZekGetOrderShouldPay::GetVersion() const
{
    return QByteArrayLiteral("1.0");
}

// The amount sits at the top of the answer, beside "result", not in it.
bool ZekGetOrderShouldPay::RequstResult(network::http::HTTP_RETURN_STATE,
                                        const network::http::HTTP_RETURN_RESULT &result)
{
    // Reset before any check, so a failed run cannot leave the amount of an earlier order behind.
    m_orderShouldPay = 0;
    QVariant json;
    if (!CheckResultError(result, json)) {
        emit GetOrderShouldPayFinished(m_orderId, 0, m_errorMsg);
        return false;
    }
    const QVariant outcome = ValueAt(json, {"result"});
    if (!outcome.isValid())
        return Fail(tr("获取应收金额失败！返回值没有result字段"));
    const QVariant code = ValueAt(outcome, {"code"});
    if (!code.isValid())
        return Fail(tr("获取应收金额失败！返回值没有code字段"));
    // A code that is no number turns into 0 in toInt() and is refused here as well.
    if (code.toInt() != 100000)
        return Fail(tr("获取应收金额失败！code=%1").arg(code.toInt()));
    m_orderShouldPay = ValueAt(json, {"amount"}).toFloat();
    ZLOG_ERROR("trade", tr("获取应收金额成功！amount=%1,orderid=%2").arg(double(m_orderShouldPay)).arg(m_orderId));
    emit GetOrderShouldPayFinished(m_orderId, m_orderShouldPay);
    return true;
}

// Ends a run whose reply was readable but not a success. It returns false so that the checks can
// leave with a single return statement, and the stored amount is still the 0 set at the start of
// RequstResult.
bool ZekGetOrderShouldPay::Fail(const QString &text)
{
    m_errorMsg = text;
    emit GetOrderShouldPayFinished(m_orderId, 0, text);
    ZLOG_ERROR("trade", text);
    return false;
}

} // namespace trade
} // namespace Zentrova
