/*
 * Sends the id of one delivery company for deletion and reports the judged answer by signal and
 * return value alike. The id is a public field read both when the parameters are built and when
 * the answer is judged, so it must not change until signalDeleteFinished has been emitted.
 */
#include "TradePlugin/request/ZekDeleteDeliveryCompany.h"

namespace Zentrova {
namespace trade {

ZekDeleteDeliveryCompany::ZekDeleteDeliveryCompany(QObject *parent)
    : DeliveryCompanyChange(parent)
{
}

QByteArray ZekDeleteDeliveryCompany::GetMethod() const
{
    return QByteArrayLiteral("zeltro.delete.vender.delivery.company");
}

QByteArray ZekDeleteDeliveryCompany::GetParamJson() const
{
    // An id that was never written goes out as -1, the field's initial value.
    return KeyMapJson({{QStringLiteral("delivery_company_id"), QString::number(m_nDeliveryCompanyId)}});
}

bool ZekDeleteDeliveryCompany::RequstResult(network::http::HTTP_RETURN_STATE,
                                            const network::http::HTTP_RETURN_RESULT &result)
{
    const bool ok = Judge(result, m_nDeliveryCompanyId);
    emit signalDeleteFinished(ok);
    return ok;
}

QString ZekDeleteDeliveryCompany::AnswerKey() const
{
    return QStringLiteral("delete_vender_delivery_company_response");
}

QString ZekDeleteDeliveryCompany::FailureText() const
{
    return tr("删除物流公司失败。");
}

QString ZekDeleteDeliveryCompany::FailureLog() const
{
    return tr("删除物流公司失败，物流公司ID：%1, 原因：%2");
}

} // namespace trade
} // namespace Zentrova
