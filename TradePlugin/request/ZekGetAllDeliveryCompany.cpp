/*
 * Fetches the platform's full list of delivery companies and saves it to the trade database. Each
 * path through RequstResult emits signalGetAllFinished once, and that signal carries no text, so
 * the reason is left in m_errorMsg beforehand. The return value speaks for the answer, the signal
 * for the whole update: if saving fails, the signal carries false although RequstResult returns
 * true.
 */
#include "TradePlugin/request/ZekGetAllDeliveryCompany.h"

#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/Database/entity/FromVariantMap.h"
#include "common/utils/ZLog.h"

namespace Zentrova {
namespace trade {

using utils::entity::DeliveryCompanyEntity;
using utils::entity::DeliveryCompanyEntityPtr;

ZekGetAllDeliveryCompany::ZekGetAllDeliveryCompany(QObject *parent)
    : ZekRequestBase(parent)
{
}

QByteArray ZekGetAllDeliveryCompany::GetMethod() const
{
    return QByteArrayLiteral("zeltro.get.vender.all.delivery.company");
}

QByteArray ZekGetAllDeliveryCompany::GetParamJson() const
{
    return QByteArrayLiteral("{\"fields\":\"id,name,description\"}");
}

bool ZekGetAllDeliveryCompany::RequstResult(network::http::HTTP_RETURN_STATE,
                                            const network::http::HTTP_RETURN_RESULT &result)
{
    QVariant json;
    if (!CheckResultError(result, json)) {
        emit signalGetAllFinished(false);
        return false;
    }
    const QVariant companies = ValueAt(json, {"vender_delivery_all_company_response", "delivery_companies"});
    // The list sits directly under this key; a missing key gives an invalid variant and so counts
    // as unreadable, not as empty.
    if (companies.type() != QVariant::List) {
        m_errorMsg = tr("解析物流信息失败。");
        emit signalGetAllFinished(false);
        ZLOG_ERROR("trade", QStringLiteral("ZekGetAllDeliveryCompany RequstResult json parse failed!"));
        return false;
    }
    // An empty list counts as success but is not saved; m_errorMsg still holds a text, so it alone
    // does not mark a failure.
    if (companies.toList().isEmpty()) {
        ZLOG_INFO("trade", tr("物流信息为空。"));
        m_errorMsg = tr("物流信息为空。");
        emit signalGetAllFinished(true);
        return true;
    }
    emit signalGetAllFinished(Store(companies.toList()));
    return true;
}

bool ZekGetAllDeliveryCompany::Store(const QVariantList &list)
{
    QList<DeliveryCompanyEntityPtr> companies;
    for (const QVariant &element : list) {
        DeliveryCompanyEntityPtr company(new DeliveryCompanyEntity);
        utils::entity::FromVariantMap(element, company.data());
        companies << company;
    }
    if (database::TradeDatabaseMgr::Instance()->GetTradeDb()->SaveDeliveryCompanies(companies))
        return true;
    ZLOG_ERROR("trade", tr("物流信息保存失败。"));
    // Set before returning, because the caller emits the signal with this result straight away.
    m_errorMsg = tr("物流信息保存失败。");
    return false;
}

} // namespace trade
} // namespace Zentrova
