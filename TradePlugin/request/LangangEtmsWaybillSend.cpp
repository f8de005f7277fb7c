/*
 * Reports one parcel's shipping data and judges the answer in two stages. GetParamJson writes the
 * fields of m_sendInfo; RequstResult first applies the common error check, then reads the
 * service's own code from resultInfo. m_sendInfo must stay unchanged until the reply is handled,
 * since the failure log takes the order and waybill from it.
 */
#include "TradePlugin/request/LangangEtmsWaybillSend.h"

#include "common/utils/ZLog.h"

namespace Zentrova {
namespace trade {

namespace {

// Fixed notation keeps large values out of exponent form, and two digits are written even for
// whole numbers: 1.5 gives 1.50 and 0 gives 0.00.
QString TwoDecimals(float value)
{
    return QString::number(double(value), 'f', 2);
}

} // namespace

LangangEtmsWaybillSend::LangangEtmsWaybillSend(QObject *parent)
    : ZekRequestBase(parent)
{
}

QByteArray LangangEtmsWaybillSend::GetMethod() const
{
    return QByteArrayLiteral("langang.etms.waybill.send");
}

QByteArray LangangEtmsWaybillSend::GetParamJson() const
{
    const EtmsWaybillSendInfo &info = m_sendInfo;
    // Numbers are turned into text here, and the guarantee flag into 1 or 0, so each value goes in
    // as a string.
    return KeyMapJson({{QStringLiteral("deliveryId"), info.deliveryId},
                       {QStringLiteral("salePlat"), info.salePlat},
                       {QStringLiteral("customerCode"), info.customerCode},
                       {QStringLiteral("orderId"), info.orderId},
                       {QStringLiteral("senderName"), info.senderName},
                       {QStringLiteral("senderAddress"), info.senderAddress},
                       {QStringLiteral("senderMobile"), info.senderMobile},
                       {QStringLiteral("receiveName"), info.receiveName},
                       {QStringLiteral("receiveAddress"), info.receiveAddress},
                       {QStringLiteral("receiveMobile"), info.receiveMobile},
                       {QStringLiteral("packageCount"), QString::number(info.packageCount)},
                       {QStringLiteral("weight"), TwoDecimals(info.weight)},
                       {QStringLiteral("vloumn"), TwoDecimals(info.vloumn)},
                       {QStringLiteral("collectionValue"), QString::number(info.collectionValue)},
                       {QStringLiteral("collectionMoney"), TwoDecimals(info.collectionMoney)},
                       {QStringLiteral("guaranteeValue"), QLatin1String(info.guaranteeValue ? "1" : "0")},
                       {QStringLiteral("guaranteeValueAmount"), TwoDecimals(info.guaranteeValueAmount)}});
}

bool LangangEtmsWaybillSend::RequstResult(network::http::HTTP_RETURN_STATE,
                                          const network::http::HTTP_RETURN_RESULT &result)
{
    QVariant json;
    if (!CheckResultError(result, json)) {
        ZLOG_ERROR("trade", tr("发送数据到玄枢系统失败！%1").arg(ReplyForLog(result.body)));
        return false;
    }
    const QVariant info = ValueAt(json, {"langang_etms_waybill_send_responce", "resultInfo"});
    if (info.type() != QVariant::Map)
        return false;
    const QVariantMap answer = info.toMap();
    // 100 is the success code; a missing code reads as 0 and so counts as a failure.
    if (answer.value(QStringLiteral("code")).toInt() == 100)
        return true;
    m_errorMsg = answer.value(QStringLiteral("message")).toString();
    // The three-argument arg fills all places in one pass, so a %2 inside an order id or message
    // stays plain text.
    ZLOG_ERROR("trade", tr("订单%1，运单号%2，回传物流信息失败，原因：%3")
                            .arg(m_sendInfo.orderId, m_sendInfo.deliveryId, m_errorMsg));
    return false;
}

} // namespace trade
} // namespace Zentrova
