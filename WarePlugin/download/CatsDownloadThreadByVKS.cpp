/*
 * Downloads the categories one by one from the open platform: the category list first, then for
 * each leaf its attributes, the values of each attribute and its groups, and finally the shop's
 * own categories. The attribute, value and group lists are members refilled for each leaf and
 * handed to the writer together. m_continue is both the order to carry on and the result, guarded
 * by m_mutex. Categories are stored as the walk goes, so a stop or failure keeps the earlier ones.
 * StopAndWait prepares the object for another run.
 */
#include "WarePlugin/download/CatsDownloadThreadByVKS.h"

#include "WarePlugin/Database/CategoryListsWriter.h"
#include "WarePlugin/Database/CategoryValueRows.h"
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

// These limits hold for a single request, not for the walk, which sends several for each leaf.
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

// What one run works with in its thread: the exchange its requests share a
// connection through, and the category store with its statements prepared
// once for the hundreds of leaves.
struct CatsDownloadThreadByVKS::Walk
{
    network::http::SyncHttpRequest exchange;
    database::CategoryListsWriter writer;
    database::CategoryValueRows valueRows;
};

CatsDownloadThreadByVKS::CatsDownloadThreadByVKS(QObject *parent)
    : QThread(parent)
{
    PrepareRequests();
}

// Does not cut the current request short, so this can block until that request ends; Abort
// beforehand avoids the delay.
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

// Call it from the thread that owns this object and while no run is active: the requests become
// its children, which Qt allows only within one thread, and the worker fills the lists without
// taking the mutex.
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
    m_values.clear();
    m_groups.clear();
}

void CatsDownloadThreadByVKS::StopAndWait()
{
    if (isRunning()) {
        {
            QMutexLocker lock(&m_mutex);
            m_continue = false;
        }
        // Waiting with the mutex held would hang both threads, since the worker locks it in
        // IsRunning and SetExchange.
        wait();
    }
    PrepareRequests();
}

// Sets the flag and nothing more: the request under way finishes, and the walk ends at its next
// IsRunning check.
void CatsDownloadThreadByVKS::Stop(const bool &stop)
{
    QMutexLocker lock(&m_mutex);
    m_continue = !stop;
}

void CatsDownloadThreadByVKS::Abort()
{
    QMutexLocker lock(&m_mutex);
    m_continue = false;
    // Null outside a run; the cleared flag alone then counts, until PrepareRequests sets it again.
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

void CatsDownloadThreadByVKS::run()
{
    // Built inside run, so that the exchange and the database statements belong to the worker
    // thread.
    Walk walk;
    // A store that cannot open fails at the first leaf, as a refused write does.
    walk.writer.Open();
    // A stop that came before the exchange was known could not abort it.
    if (SetExchange(&walk.exchange)) {
        DownloadCategories(walk);
        if (IsRunning() && UpdateSellerCats(walk.exchange))
            emit SetValue(100);
    }
    // Must come before walk is destroyed, or Abort could reach an exchange that is gone.
    SetExchange(nullptr);
}

// Publishes the exchange and reads the flag under one lock: an abort that came earlier shows in
// the result, and a later one finds the exchange.
bool CatsDownloadThreadByVKS::SetExchange(network::http::SyncHttpRequest *exchange)
{
    QMutexLocker lock(&m_mutex);
    m_exchange = exchange;
    return m_continue;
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

bool CatsDownloadThreadByVKS::DownloadCategories(Walk &walk)
{
    if (!m_catsRequest->StartSyncRequest(kVksRequestTimeOutMs, walk.exchange)) {
        Fail(m_catsRequest->GetErrorMsg());
        return false;
    }
    const QList<QVariant> items = m_catsRequest->itemCats;
    for (int k = 1; k <= items.size(); ++k) {
        if (!IsRunning() || !StoreCategory(items.at(k - 1), walk))
            return false;
        // Three categories give 32, 65 and 98; the last step to 100 belongs to the shop
        // categories. With an empty list the loop does not run, so there is no division by zero.
        emit SetValue(98 * k / items.size());
    }
    return true;
}

// An inner category is stored alone; a leaf together with its attributes,
// their values and its groups, all or nothing.
bool CatsDownloadThreadByVKS::StoreCategory(const QVariant &item, Walk &walk)
{
    entity::VenderShopCategoryEntityPtr cat(new entity::VenderShopCategoryEntity);
    SetEntityProperties(item, cat.data());
    bool stored = false;
    if (cat->GetIsParent() != 0) {
        stored = database::WareDBMgr::Instance()->GetCategoryDb()->SaveVenderCat(cat);
    } else {
        // No Fail is needed on this way out: a failed read has left its own text, and a stop has
        // none. The IsRunning check between the reads also keeps a half-read attribute list from
        // being stored.
        if (!ReadAttributes(cat->GetId(), walk) || !IsRunning() || !ReadGroups(cat->GetId(), walk.exchange))
            return false;
        stored = walk.writer.Save(cat, m_attributes, m_values, m_groups);
    }
    if (!stored)
        Fail(tr("类目保存失败"));
    return stored;
}

bool CatsDownloadThreadByVKS::ReadAttributes(qint64 cid, Walk &walk)
{
    // Cleared once per leaf and not in ReadValues, which adds the rows of one attribute after
    // another to the same list.
    m_attributes.clear();
    m_values.clear();
    m_attributeRequest->cid = cid;
    if (!m_attributeRequest->StartSyncRequest(kVksRequestTimeOutMs, walk.exchange)) {
        Fail(m_attributeRequest->GetErrorMsg());
        return false;
    }
    for (const QVariant &item : qAsConst(m_attributeRequest->attributes)) {
        if (!IsRunning())
            break;
        // A stop breaks the loop yet still returns true with a shortened list, so the caller has
        // to ask IsRunning before using it.
        entity::WareCategoryEntityPtr attribute(new entity::WareCategoryEntity);
        SetEntityProperties(item, attribute.data());
        // One request per attribute, which makes this the slow part of the walk.
        if (!ReadValues(attribute->GetAid(), walk))
            return false;
        m_attributes << attribute;
    }
    return true;
}

// The values become stored rows straight away: a leaf has thousands.
bool CatsDownloadThreadByVKS::ReadValues(qint64 aid, Walk &walk)
{
    m_valueRequest->attributeId = aid;
    if (!m_valueRequest->StartSyncRequest(kVksRequestTimeOutMs, walk.exchange)) {
        Fail(m_valueRequest->GetErrorMsg());
        return false;
    }
    for (const QVariant &item : qAsConst(m_valueRequest->attValues))
        walk.valueRows.Append(item, m_values);
    return true;
}

bool CatsDownloadThreadByVKS::ReadGroups(qint64 cid, network::http::SyncHttpRequest &exchange)
{
    // Emptied before the request, so a failure cannot leave the previous leaf's groups behind.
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
    // The categories are stored by now; a failure here turns the result to failed and leaves them
    // in place.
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
