/*
 * Sends one order's remark and reports the outcome by signal. GetParamJson builds the parameters
 * from the order number and the plain remark; RequstResult checks the reply and emits
 * UpdateRemarkFinished on success and failure alike.
 */
#include "TradePlugin/request/ZekVenderRemarkUpdate.h"

#include "TradePlugin/core/EscapeJsonText.h"
#include "common/network/request/JsonObjectText.h"

#include <QDateTime>

namespace Zentrova {
namespace trade {

ZekVenderRemarkUpdate::ZekVenderRemarkUpdate(QObject *parent)
    : ZekRequestBase(parent)
{
}

void ZekVenderRemarkUpdate::SetOrderId(qint64 orderId)
{
    m_orderId = orderId;
}

void ZekVenderRemarkUpdate::SetRemark(const QString &remark)
{
    m_remark = remark;
}

QByteArray ZekVenderRemarkUpdate::GetMethod() const
{
    return QByteArrayLiteral("zeltro.order.vender.remark.update");
}

QByteArray ZekVenderRemarkUpdate::GetParamJson() const
{
    QString remark = m_remark;
    // The remark is escaped here already, so it goes in raw, with its quotes put on by hand.
    return network::request::JsonObjectText()
        .Add(QStringLiteral("order_id"), QString::number(m_orderId))
        .AddRaw(QStringLiteral("remark"), QLatin1Char('"') + EscapeJsonText(remark) + QLatin1Char('"'))
        .Add(QStringLiteral("trade_no"), QString::number(QDateTime::currentMSecsSinceEpoch()))
        .Utf8();
}

bool ZekVenderRemarkUpdate::RequstResult(network::http::HTTP_RETURN_STATE,
                                         const network::http::HTTP_RETURN_RESULT &result)
{
    QVariant json;
    QVariantMap answer;
    // A reply that passes the error check still counts as failed unless it holds an
    // order_vender_remark_update object.
    const bool ok = CheckResultError(result, json)
                    && ValueAt(json, {"order_vender_remark_update"}).type() == QVariant::Map;
    if (ok)
        answer = ValueAt(json, {"order_vender_remark_update"}).toMap();
    // On success the number comes from the reply, where a missing one reads as 0.
    emit UpdateRemarkFinished(ok, ok ? answer.value(QStringLiteral("order_id")).toLongLong() : m_orderId);
    return ok;
}

} // namespace trade
} // namespace Zentrova
