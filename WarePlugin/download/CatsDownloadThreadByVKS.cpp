#include "WarePlugin/download/CatsDownloadThreadByVKS.h"

#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/Database/entity/VenderShopCategoryEntity.h"
#include "WarePlugin/download/SellerCatsStore.h"
#include "WarePlugin/request/ZekSellerCatsGet.h"
#include "WarePlugin/request/ZekWareAttributeGet.h"
#include "WarePlugin/request/ZekWareAttvalueGet.h"
#include "WarePlugin/request/ZekWareGroupsGet.h"
#include "WarePlugin/request/ZekWarecatsGet.h"
#include "common/network/http/SyncHttpRequest.h"
#include "common/utils/entity/SetEntityProperties.h"

#include <QMutexLocker>

namespace Zentrova {
namespace ware {

using utils::entity::SetEntityProperties;

namespace {

const int kVksRequestTimeOutMs = 60000;
const int kVksGroupsTimeOutMs = 180000;
const int kVksSellerCatsTimeOutMs = 180000;

template <typename T>
void MakeRequestIfMissing(QSharedPointer<T> &request, QObject *parent)
{
    if (!request)
        request.reset(new T(parent));
}

} // namespace

CatsDownloadThreadByVKS::CatsDownloadThreadByVKS(QObject *parent)
    : QThread(parent)
{
    PrepareRequests();
}

CatsDownloadThreadByVKS::~CatsDownloadThreadByVKS()
{
    if (isRunning()) {
        {
            QMutexLocker lock(&m_mutex);
            m_continue = false;
        }
        wait();
    }
}

void CatsDownloadThreadByVKS::PrepareRequests()
{
    MakeRequestIfMissing(m_catsRequest, this);
    MakeRequestIfMissing(m_attributeRequest, this);
    MakeRequestIfMissing(m_valueRequest, this);
    MakeRequestIfMissing(m_groupRequest, this);
    MakeRequestIfMissing(m_sellerCatsRequest, this);
    QMutexLocker lock(&m_mutex);
    m_continue = true;
    m_errorText.clear();
    m_attributes.clear();
    m_groups.clear();
}

void CatsDownloadThreadByVKS::StopAndWait()
{
    if (isRunning()) {
        {
            QMutexLocker lock(&m_mutex);
            m_continue = false;
        }
        wait();
    }
    PrepareRequests();
}

void CatsDownloadThreadByVKS::Stop(const bool &stop)
{
    QMutexLocker lock(&m_mutex);
    m_continue = !stop;
}

void CatsDownloadThreadByVKS::Abort()
{
    QMutexLocker lock(&m_mutex);
    m_continue = false;
    if (m_exchange)
        m_exchange->AbortQueued();
}

bool CatsDownloadThreadByVKS::IsSuccess()
{
    QMutexLocker lock(&m_mutex);
    return m_continue;
}

QString CatsDownloadThreadByVKS::GetErrorText()
{
    QMutexLocker lock(&m_mutex);
    return m_errorText;
}

// One exchange object serves the whole walk, so its thousands of requests
// share a connection.
void CatsDownloadThreadByVKS::run()
{
    network::http::SyncHttpRequest exchange;
    SetExchange(&exchange);
    DownloadCategories(exchange);
    if (IsRunning() && UpdateSellerCats(exchange))
        emit SetValue(100);
    SetExchange(nullptr);
}

void CatsDownloadThreadByVKS::SetExchange(network::http::SyncHttpRequest *exchange)
{
    QMutexLocker lock(&m_mutex);
    m_exchange = exchange;
}

void CatsDownloadThreadByVKS::Fail(const QString &text)
{
    QMutexLocker lock(&m_mutex);
    m_continue = false;
    m_errorText = text;
}

bool CatsDownloadThreadByVKS::IsRunning()
{
    QMutexLocker lock(&m_mutex);
    return m_continue;
}

bool CatsDownloadThreadByVKS::DownloadCategories(network::http::SyncHttpRequest &exchange)
{
    if (!m_catsRequest->StartSyncRequest(kVksRequestTimeOutMs, exchange)) {
        Fail(m_catsRequest->GetErrorMsg());
        return false;
    }
    const QList<QVariant> items = m_catsRequest->itemCats;
    for (int k = 1; k <= items.size(); ++k) {
        if (!IsRunning() || !StoreCategory(items.at(k - 1), exchange))
            return false;
        emit SetValue(98 * k / items.size());
    }
    return true;
}

// An inner category is stored alone; a leaf together with its attributes,
// their values and its groups.
bool CatsDownloadThreadByVKS::StoreCategory(const QVariant &item, network::http::SyncHttpRequest &exchange)
{
    entity::VenderShopCategoryEntityPtr cat(new entity::VenderShopCategoryEntity);
    SetEntityProperties(item, cat.data());
    const QSharedPointer<database::CategoryDbInterface> db = database::WareDBMgr::Instance()->GetCategoryDb();
    bool stored = false;
    if (cat->GetIsParent() != 0) {
        stored = db->SaveVenderCat(cat);
    } else {
        if (!ReadAttributes(cat->GetId(), exchange) || !IsRunning() || !ReadGroups(cat->GetId(), exchange))
            return false;
        stored = db->SaveCategory(cat, m_attributes, m_groups);
    }
    if (!stored)
        Fail(tr("类目保存失败"));
    return stored;
}

bool CatsDownloadThreadByVKS::ReadAttributes(qint64 cid, network::http::SyncHttpRequest &exchange)
{
    m_attributes.clear();
    m_attributeRequest->cid = cid;
    if (!m_attributeRequest->StartSyncRequest(kVksRequestTimeOutMs, exchange)) {
        Fail(m_attributeRequest->GetErrorMsg());
        return false;
    }
    for (const QVariant &item : qAsConst(m_attributeRequest->attributes)) {
        if (!IsRunning())
            break;
        entity::WareCategoryEntityPtr attribute(new entity::WareCategoryEntity);
        SetEntityProperties(item, attribute.data());
        QList<entity::WareCategoryAttributeEntityPtr> values;
        if (!ReadValues(attribute->GetAid(), values, exchange))
            return false;
        m_attributes.insert(attribute, values);
    }
    return true;
}

bool CatsDownloadThreadByVKS::ReadValues(qint64 aid, QList<entity::WareCategoryAttributeEntityPtr> &values,
                                          network::http::SyncHttpRequest &exchange)
{
    m_valueRequest->attributeId = aid;
    if (!m_valueRequest->StartSyncRequest(kVksRequestTimeOutMs, exchange)) {
        Fail(m_valueRequest->GetErrorMsg());
        return false;
    }
    for (const QVariant &item : qAsConst(m_valueRequest->attValues)) {
        entity::WareCategoryAttributeEntityPtr value(new entity::WareCategoryAttributeEntity);
        SetEntityProperties(item, value.data());
        values << value;
    }
    return true;
}

bool CatsDownloadThreadByVKS::ReadGroups(qint64 cid, network::http::SyncHttpRequest &exchange)
{
    m_groups.clear();
    m_groupRequest->cid = cid;
    if (!m_groupRequest->StartSyncRequest(kVksGroupsTimeOutMs, exchange)) {
        Fail(m_groupRequest->GetErrorMsg());
        return false;
    }
    for (const QVariant &item : qAsConst(m_groupRequest->groups)) {
        entity::WareAttributeGroupsEntityPtr group(new entity::WareAttributeGroupsEntity);
        SetEntityProperties(item, group.data());
        m_groups << group;
    }
    return true;
}

bool CatsDownloadThreadByVKS::UpdateSellerCats(network::http::SyncHttpRequest &exchange)
{
    if (!m_sellerCatsRequest->StartSyncRequest(kVksSellerCatsTimeOutMs, exchange)) {
        Fail(m_sellerCatsRequest->GetErrorMsg());
        return false;
    }
    if (StoreSellerCats(m_sellerCatsRequest->shopCats))
        return true;
    Fail(SellerCatsNotStoredText());
    return false;
}

} // namespace ware
} // namespace Zentrova
