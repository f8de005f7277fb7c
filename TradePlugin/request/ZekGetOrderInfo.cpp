/*
 * Fetches selected fields of one order and reports them by signal. The bits in m_fields decide
 * twice: which optional fields are requested, and which of two signals reports the outcome. Order
 * id and fields must therefore be set before the request is built, and the fields left alone until
 * the answer has been handled. The order object is also kept for GetOrderInfo.
 */
#include "TradePlugin/request/ZekGetOrderInfo.h"

#include "TradePlugin/Database/entity/OrderTexts.h"
#include "common/network/request/JsonObjectText.h"
#include "common/utils/ZLog.h"

#include <QStringList>

namespace Zentrova {
namespace trade {

ZekGetOrderInfo::ZekGetOrderInfo(QObject *parent)
    : ZekRequestBase(parent)
{
}

void ZekGetOrderInfo::SetOrderId(qint64 orderId)
{
    m_orderId = orderId;
}

void ZekGetOrderInfo::SetFields(int fields)
{
    m_fields = fields;
}

QVariant ZekGetOrderInfo::GetOrderInfo() const
{
    return m_orderInfo;
}

QString ZekGetOrderInfo::OptionalFields() const
{
    QStringList fields;
    if (m_fields & StateAndWaybill)
        fields << QStringLiteral("order_state") << QStringLiteral("logistics_id") << QStringLiteral("waybill");
    if (m_fields & SellerRemark)
        fields << QStringLiteral("vender_remark");
    // Asked for whatever the bits are, so the list is never empty: SellerRemark alone gives
    // "vender_remark,order_type".
    fields << QStringLiteral("order_type");
    return fields.join(QLatin1Char(','));
}

QByteArray ZekGetOrderInfo::GetMethod() const
{
    return QByteArrayLiteral("zeltro.order.get");
}

QByteArray ZekGetOrderInfo::GetParamJson() const
{
    return network::request::JsonObjectText()
        .Add(QStringLiteral("order_id"), QString::number(m_orderId))
        .Add(QStringLiteral("optional_fields"), OptionalFields())
        .Utf8();
}

bool ZekGetOrderInfo::RequstResult(network::http::HTTP_RETURN_STATE, const network::http::HTTP_RETURN_RESULT &result)
{
    QVariant json;
    if (!CheckResultError(result, json)) {
        ReportFailure();
        ZLOG_ERROR("trade", tr("订单%1 信息获取失败").arg(m_orderId));
        return false;
    }
    m_orderInfo = ValueAt(json, {"order_get_response", "order", "orderInfo"});
    // An answer that passed the general check but holds no order object is still a failure.
    if (m_orderInfo.type() != QVariant::Map) {
        ReportFailure();
        return false;
    }
    ReportInfo(m_orderInfo.toMap());
    return true;
}

// Bit 8 only changes what is asked for: with bit 1 the state is reported.
void ZekGetOrderInfo::ReportInfo(const QVariantMap &info)
{
    // From here on the id given by the answer replaces the requested one, and the signals carry
    // it.
    m_orderId = qint64(info.value(QStringLiteral("order_id")).toULongLong());
    // When both bits are set, the remark is not emitted and can only be read through GetOrderInfo.
    if (m_fields & StateAndWaybill)
        emit GetOrderStateFinishedSignals(
            m_orderId, utils::entity::ApiOrderStateCode(info.value(QStringLiteral("order_state")).toString()),
            LogisticsIdOf(info.value(QStringLiteral("logistics_id"))), info.value(QStringLiteral("waybill")).toString());
    else
        emit GetOrderRemarkFinishedSignal(true, m_orderId, info.value(QStringLiteral("vender_remark")).toString());
}

void ZekGetOrderInfo::ReportFailure()
{
    // The same choice as in ReportInfo, so a listener waiting for one of the signals hears of
    // failure through it too; -1 marks the unknown state and company.
    if (m_fields & StateAndWaybill)
        emit GetOrderStateFinishedSignals(m_orderId, -1, -1, QString());
    else
        emit GetOrderRemarkFinishedSignal(false, m_orderId, QString());
}

int ZekGetOrderInfo::LogisticsIdOf(const QVariant &value)
{
    // The flag tells a real 0 from text that is no number: "0" gives 0, while an empty or missing
    // value gives -1.
    bool ok = false;
    const int id = value.toString().toInt(&ok);
    return ok ? id : -1;
}

} // namespace trade
} // namespace Zentrova
