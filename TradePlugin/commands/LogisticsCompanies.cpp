/*
 * Keeps the merchant's logistics companies in step between the platform, the local trade database
 * and the map shared through HubnestHelp. Update runs two requests in a chain, the second started
 * from the first one's answer, and success and failure alike end in Finish, which refills the map
 * before it emits Updated. Add and Delete block on the platform, while SetDefault and the list
 * readers go to the database alone.
 */
#include "TradePlugin/commands/LogisticsCompanies.h"

#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/request/ZekAddDeliveryCompany.h"
#include "TradePlugin/request/ZekDeleteDeliveryCompany.h"
#include "TradePlugin/request/ZekDeliveryLogisticsGet.h"
#include "TradePlugin/request/ZekGetAllDeliveryCompany.h"
#include "common/utils/HubnestHelp.h"

namespace Zentrova {
namespace trade {

using utils::entity::CompanyCustomEntityPtr;
using utils::entity::DeliveryCompanyEntityPtr;

namespace {

const int kChangeTimeOutMs = 180000;

QSharedPointer<database::TradeInterface> TradeDb()
{
    return database::TradeDatabaseMgr::Instance()->GetTradeDb();
}

} // namespace

const QString LogisticsCompanies::NotListedCode = QStringLiteral("10800011");

LogisticsCompanies::LogisticsCompanies(QObject *parent)
    : QObject(parent)
{
}

LogisticsCompanies::~LogisticsCompanies() = default;

void LogisticsCompanies::Update()
{
    // Each update makes a new request. Destroying the old one drops its connection, so a late
    // answer to it can't reach MerchantListDone.
    m_merchantList.reset(new ZekDeliveryLogisticsGet);
    connect(m_merchantList.data(), &ZekDeliveryLogisticsGet::LogisticsGetFinished, this,
            &LogisticsCompanies::MerchantListDone);
    m_merchantList->StartRequest();
}

void LogisticsCompanies::MerchantListDone(const QString &error)
{
    if (!error.isEmpty()) {
        Finish(error);
        return;
    }
    m_platformList.reset(new ZekGetAllDeliveryCompany);
    connect(m_platformList.data(), &ZekGetAllDeliveryCompany::signalGetAllFinished, this,
            &LogisticsCompanies::PlatformListDone);
    m_platformList->StartRequest();
}

void LogisticsCompanies::PlatformListDone(bool success)
{
    // m_platformList is kept after the answer, so its message can still be read here.
    Finish(success ? QString() : m_platformList->GetErrorMsg());
}

void LogisticsCompanies::Finish(const QString &error)
{
    // The map is refilled after an error too, as the merchant's list may have come in before the
    // platform's failed. It is done before the signal, so receivers find the new entries.
    ReloadLogisticsMap();
    emit Updated(error);
}

// The local list is not touched: the next update brings the company as
// the platform keeps it.
bool LogisticsCompanies::Add(const DeliveryCompanyEntityPtr &company, QString &error)
{
    ZekAddDeliveryCompany request;
    request.SetDeliveryCompany(company);
    const bool added = request.StartSyncRequest(kChangeTimeOutMs);
    error = request.GetErrorMsg();
    return added;
}

bool LogisticsCompanies::Delete(int logisticsId, QString &error)
{
    ZekDeleteDeliveryCompany request;
    request.m_nDeliveryCompanyId = logisticsId;
    // NotListedCode counts as deleted, so that the local row is removed as well when the platform
    // has no such company.
    const bool deleted = request.StartSyncRequest(kChangeTimeOutMs) || request.GetErrorCode() == NotListedCode;
    error = deleted ? QString() : request.GetErrorMsg();
    // The platform goes first: when it refuses, the local row is left alone. A local failure
    // returns before the reload, and the map keeps its entries.
    if (deleted && !TradeDb()->DeleteCompanyCustom(logisticsId)) {
        error = tr("删除本地物流公司失败！");
        return false;
    }
    ReloadLogisticsMap();
    return deleted;
}

bool LogisticsCompanies::SetDefault(int logisticsId)
{
    // No reload follows, because the shared map holds no default mark.
    return TradeDb()->SetDefaultCompany(logisticsId);
}

QList<CompanyCustomEntityPtr> LogisticsCompanies::Chosen()
{
    QList<CompanyCustomEntityPtr> companies;
    TradeDb()->LoadCompanyCustoms(companies);
    return companies;
}

QList<DeliveryCompanyEntityPtr> LogisticsCompanies::Unchosen()
{
    QList<DeliveryCompanyEntityPtr> companies;
    TradeDb()->LoadUnusedDeliveryCompanies(companies);
    return companies;
}

DeliveryCompanyEntityPtr LogisticsCompanies::UnchosenCompany(int id)
{
    // The list is read from the database anew at each call, so a company chosen meanwhile is no
    // longer found.
    for (const DeliveryCompanyEntityPtr &company : Unchosen()) {
        if (company->GetId() == id)
            return company;
    }
    return DeliveryCompanyEntityPtr();
}

bool LogisticsCompanies::ReloadLogisticsMap()
{
    // This has to be a reference: clear and insert work on the shared map itself, and a copy would
    // leave its readers with the old entries.
    utils::HubnestHelp::LogisticsMap &map = utils::HubnestHelp::Instance()->GetLogisticsInfo();
    map.clear();
    QList<CompanyCustomEntityPtr> companies;
    const bool read = TradeDb()->LoadCompanyCustoms(companies);
    for (const CompanyCustomEntityPtr &company : companies) {
        LOGISTICS_INFO info;
        info.logisticsId = company->GetLogisticsId();
        info.logisticsName = company->GetLogisticsName();
        info.agreeFlag = company->GetAgreeFlag();
        info.isCod = company->GetIsCod();
        map.insert(info.logisticsId, info);
    }
    return read;
}

} // namespace trade
} // namespace Zentrova
