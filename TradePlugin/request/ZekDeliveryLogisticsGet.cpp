/*
 * Fetches the merchant's logistics companies and saves them to the trade database. RequstResult
 * checks the answer in stages, and the first stage that fails emits its error text and ends the
 * run; only a filled list reaches Store, which emits the final signal itself. The return value
 * tells whether the answer could be read, while the signal tells whether the stored companies were
 * updated.
 */
#include "TradePlugin/request/ZekDeliveryLogisticsGet.h"

#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/Database/entity/FromVariantMap.h"
#include "common/utils/ZLog.h"

namespace Zentrova {
namespace trade {

using utils::entity::CompanyCustomEntity;
using utils::entity::CompanyCustomEntityPtr;

ZekDeliveryLogisticsGet::ZekDeliveryLogisticsGet(QObject *parent)
    : ZekRequestBase(parent)
{
}

QByteArray ZekDeliveryLogisticsGet::GetMethod() const
{
    return QByteArrayLiteral("zeltro.delivery.logistics.get");
}

QByteArray ZekDeliveryLogisticsGet::GetParamJson() const
{
    return QByteArrayLiteral(
        "{\"optional_fields\":\"logistics_id,logistics_name,logistics_remark,sequence,agree_flag,is_cod\"}");
}

bool ZekDeliveryLogisticsGet::RequstResult(network::http::HTTP_RETURN_STATE,
                                           const network::http::HTTP_RETURN_RESULT &result)
{
    QVariant json;
    if (!CheckResultError(result, json)) {
        emit LogisticsGetFinished(m_errorMsg);
        return false;
    }
    const QVariant companies = ValueAt(json, {"delivery_logistics_get_response", "logistics_companies"});
    // A missing key gives an invalid variant, which is no map either; this separates an unreadable
    // answer from a readable one with an empty list.
    if (companies.type() != QVariant::Map) {
        emit LogisticsGetFinished(tr("解析物流信息失败！"));
        ZLOG_ERROR("trade", QStringLiteral("ZekDeliveryLogisticsGet RequstResult json parse failed!"));
        return false;
    }
    const QVariantList list = ValueAt(companies, {"logistics_list"}).toList();
    // Nothing is saved here, so an empty answer does not touch the stored companies.
    if (list.isEmpty()) {
        ZLOG_INFO("trade", tr("物流信息为空！"));
        emit LogisticsGetFinished(tr("物流信息为空！"));
        return true;
    }
    Store(list);
    return true;
}

void ZekDeliveryLogisticsGet::Store(const QVariantList &list)
{
    QList<CompanyCustomEntityPtr> companies;
    for (const QVariant &element : list) {
        CompanyCustomEntityPtr company(new CompanyCustomEntity);
        utils::entity::FromVariantMap(element, company.data());
        companies << company;
    }
    // All companies go to the database in one call, so one result decides which signal is emitted.
    if (database::TradeDatabaseMgr::Instance()->GetTradeDb()->SaveCompanyCustoms(companies)) {
        emit LogisticsGetFinished();
        return;
    }
    ZLOG_ERROR("trade", tr("物流信息保存失败！"));
    emit LogisticsGetFinished(tr("物流信息保存失败！"));
}

} // namespace trade
} // namespace Zentrova
