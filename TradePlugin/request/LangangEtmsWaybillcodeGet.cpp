/*
 * Fetches a given number of waybill codes for a customer code and keeps them for GetWaybillCodes.
 * SetParam must come before the request is built, because its count is both sent as preNum and
 * compared with the number of codes received.
 */
#include "TradePlugin/request/LangangEtmsWaybillcodeGet.h"

#include "common/network/request/JsonObjectText.h"
#include "common/utils/ZLog.h"

namespace Zentrova {
namespace trade {

LangangEtmsWaybillcodeGet::LangangEtmsWaybillcodeGet(QObject *parent)
    : ZekRequestBase(parent)
{
}

void LangangEtmsWaybillcodeGet::SetParam(int count, const QString &customerCode)
{
    m_count = count;
    m_customerCode = customerCode;
}

QStringList LangangEtmsWaybillcodeGet::GetWaybillCodes() const
{
    return m_waybillCodes;
}

QByteArray LangangEtmsWaybillcodeGet::GetMethod() const
{
    return QByteArrayLiteral("langang.etms.waybillcode.get");
}

QByteArray LangangEtmsWaybillcodeGet::GetParamJson() const
{
    return network::request::JsonObjectText()
        .Add(QStringLiteral("preNum"), QString::number(m_count))
        .Add(QStringLiteral("customerCode"), m_customerCode)
        .Utf8();
}

bool LangangEtmsWaybillcodeGet::RequstResult(network::http::HTTP_RETURN_STATE,
                                             const network::http::HTTP_RETURN_RESULT &result)
{
    // Cleared first, so a failed run does not leave the codes of the run before.
    m_waybillCodes.clear();
    QVariant json;
    if (!CheckResultError(result, json)) {
        ZLOG_ERROR("trade", tr("获取岚港快递运单号错误！%1").arg(ReplyForLog(result.body)));
        return false;
    }
    const QVariant info = ValueAt(json, {"langang_etms_waybillcode_get_responce", "resultInfo"});
    if (info.type() != QVariant::Map)
        return false;
    const QVariantMap answer = info.toMap();
    // A missing code reads as 0 and is refused like any code other than 100.
    if (answer.value(QStringLiteral("code")).toInt() != 100) {
        m_errorMsg = answer.value(QStringLiteral("message")).toString();
        ZLOG_ERROR("trade", tr("获取岚港运单号失败，原因：%1").arg(m_errorMsg));
        return false;
    }
    for (const QVariant &code : answer.value(QStringLiteral("deliveryIdList")).toList())
        m_waybillCodes << code.toString();
    // Fewer or more codes than asked for fail the run: with 5 asked and 3 received the result is
    // false, though the 3 stay in m_waybillCodes.
    return m_waybillCodes.size() == m_count;
}

} // namespace trade
} // namespace Zentrova
