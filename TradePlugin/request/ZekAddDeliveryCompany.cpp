/*
 * Builds the request that adds a delivery company and reduces its answer to one success flag,
 * which is both emitted and returned. The company is read when the parameters are built and again
 * when the answer is judged, so it has to stay set for the whole run. The protected overrides hand
 * DeliveryCompanyChange the answer key and the texts for this operation.
 */
#include "TradePlugin/request/ZekAddDeliveryCompany.h"

namespace Zentrova {
namespace trade {

ZekAddDeliveryCompany::ZekAddDeliveryCompany(QObject *parent)
    : DeliveryCompanyChange(parent)
{
}

void ZekAddDeliveryCompany::SetDeliveryCompany(const utils::entity::DeliveryCompanyEntityPtr &company)
{
    m_company = company;
}

void ZekAddDeliveryCompany::SetCompany(const utils::entity::DeliveryCompanyEntityPtr &company)
{
    SetDeliveryCompany(company);
}

QByteArray ZekAddDeliveryCompany::GetMethod() const
{
    return QByteArrayLiteral("zeltro.add.vender.delivery.company");
}

QByteArray ZekAddDeliveryCompany::GetParamJson() const
{
    // A request without a company sends an empty key map; the check keeps the getters below from
    // dereferencing null.
    if (!m_company)
        return KeyMapJson({});
    return KeyMapJson({{QStringLiteral("delivery_company_id"), QString::number(m_company->GetId())},
                       {QStringLiteral("name"), m_company->GetName()},
                       {QStringLiteral("remark"), m_company->GetRemark()},
                       {QStringLiteral("sort"), m_company->GetSort()}});
}

bool ZekAddDeliveryCompany::RequstResult(network::http::HTTP_RETURN_STATE,
                                         const network::http::HTTP_RETURN_RESULT &result)
{
    const bool ok = Judge(result, CompanyId());
    emit signalAddFinished(ok);
    return ok;
}

QString ZekAddDeliveryCompany::AnswerKey() const
{
    return QStringLiteral("add_vender_delivery_company_response");
}

QString ZekAddDeliveryCompany::FailureText() const
{
    return tr("添加物流公司失败。");
}

QString ZekAddDeliveryCompany::FailureLog() const
{
    return tr("添加物流公司失败，物流公司ID：%1, 原因：%2");
}

int ZekAddDeliveryCompany::CompanyId() const
{
    // The id is only used for judging the answer here; -1 stands for no company.
    return m_company ? m_company->GetId() : -1;
}

} // namespace trade
} // namespace Zentrova
