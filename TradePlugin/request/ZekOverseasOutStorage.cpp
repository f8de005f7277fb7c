/*
 * Takes one overseas order out of storage, needing nothing but its number. Starting a run stores
 * the number and sends it with a trade number. The reply is judged with the static helpers of
 * IZekOutStorage: unreadable, refused with a code, or accepted. Each of these outcomes emits
 * OutStorageFinished once, with the state and, on failure, a text.
 */
#include "TradePlugin/request/ZekOverseasOutStorage.h"

#include "TradePlugin/request/IZekOutStorage.h"
#include "common/network/request/JsonObjectText.h"
#include "common/utils/ZLog.h"

namespace Zentrova {
namespace trade {

namespace {

const char kAnswerKey[] = "overseas_order_qsa_outstorage_response";

} // namespace

ZekOverseasOutStorage::ZekOverseasOutStorage(QObject *parent)
    : ZekRequestBase(parent)
{
}

void ZekOverseasOutStorage::StartOutStorage(const ORDER_LIST_STRUCT &order)
{
    StartOutStorage(order.order_id);
}

void ZekOverseasOutStorage::StartOutStorage(qint64 orderId)
{
    m_orderId = orderId;
    StartRequest();
}

QDateTime ZekOverseasOutStorage::GetOutStorageTime() const
{
    return m_outStorageTime;
}

QByteArray ZekOverseasOutStorage::GetMethod() const
{
    return QByteArrayLiteral("zeltro.overseas.order.qsa.outstorage");
}

// Building the body has a side effect: each call takes a number from NextTradeNumber() and stores
// it, which is why m_tradeNo is mutable in this const method.
QByteArray ZekOverseasOutStorage::GetParamJson() const
{
    m_tradeNo = NextTradeNumber();
    return network::request::JsonObjectText()
        .Add(QStringLiteral("order_id"), QString::number(m_orderId))
        .Add(QStringLiteral("trade_no"), QString::number(m_tradeNo))
        .Utf8();
}

bool ZekOverseasOutStorage::RequstResult(network::http::HTTP_RETURN_STATE,
                                         const network::http::HTTP_RETURN_RESULT &result)
{
    QVariantMap reply;
    if (!IZekOutStorage::ParseReply(result.body, reply)) {
        ZLOG_ERROR("trade", QStringLiteral("ZekOverseasOutStorage RequstResult json parse failed!"));
        emit OutStorageFinished(m_orderId, IZekOutStorage::Failed, QStringLiteral("出库失败"));
        return false;
    }
    qint64 code = 0;
    QString reason;
    // A refusal keeps the server's reason as the signal's text, and its code is mapped to a state
    // by StateOfCode().
    if (IZekOutStorage::ReadError(reply, code, reason)) {
        ZLOG_ERROR("trade", QStringLiteral("订单%1出库失败，code:%2,原因%3").arg(m_orderId).arg(code).arg(reason));
        emit OutStorageFinished(m_orderId, IZekOutStorage::StateOfCode(code), reason);
        return false;
    }
    if (!reply.contains(QLatin1String(kAnswerKey)))
        ZLOG_ERROR("trade", QStringLiteral("服务器返回有误 : %1").arg(BodyForLog(result.body)));
    // Set before the signal, so a directly connected slot can already read it through
    // GetOutStorageTime(). A time that is absent or in another format gives an invalid QDateTime.
    m_outStorageTime = QDateTime::fromString(ValueAt(reply, {kAnswerKey, "modified"}).toString(),
                                             QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    emit OutStorageFinished(m_orderId, IZekOutStorage::Shipped, QString());
    return true;
}

} // namespace trade
} // namespace Zentrova
