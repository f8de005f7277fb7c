#include "WarePlugin/download/DownloadOneWareThread.h"

#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/Database/WareImageFiles.h"
#include "WarePlugin/Database/entity/WareMetaTypes.h"
#include "WarePlugin/request/ZekWareGet.h"
#include "WarePlugin/request/ZekWarePropimgsSearch.h"
#include "common/network/http/SyncHttpRequest.h"
#include "common/utils/entity/SetEntityProperties.h"

#include <QCoreApplication>
#include <QEvent>
#include <QUuid>

namespace Zentrova {
namespace ware {

namespace {

const int kWareGetTimeoutMs = 60000;
const int kPropimgsTimeoutMs = 180000;

QSharedPointer<database::WareDbInterface> GoodsDb()
{
    return database::WareDBMgr::Instance()->GetWareDb();
}

QStringList ImageNames(const database::WareDbInterface::ImageList &images)
{
    QStringList names;
    for (const entity::WareImgEntityPtr &image : images)
        names << image->GetName();
    return names;
}

} // namespace

DownloadOneWareThread::DownloadOneWareThread()
    : m_wareGet(new request::ZekWareGet)
    , m_propimgsSearch(new request::ZekWarePropimgsSearch)
    , m_exchange(new network::http::SyncHttpRequest)
{
    entity::RegisterWareMetaTypes();
    // The exchange and its connection serve every task, in the worker's thread.
    m_exchange->moveToThread(this);
}

DownloadOneWareThread::~DownloadOneWareThread()
{
    EndWorker();
}

void DownloadOneWareThread::RunTask()
{
    // An abort meant for an earlier task must not cut this one short.
    QCoreApplication::removePostedEvents(m_exchange.data(), QEvent::MetaCall);
    SetState(tr("下载成功"));
    auto *ware = new entity::WareDataEntity(QUuid::createUuid().toString());
    ware->SetUploadStatus(1);
    int srcStatus = -1;
    QString srcSellerCats;
    if (Download(ware, srcStatus, srcSellerCats)) {
        emit AddWare(ware, entity::WareDataEntity::ENUM_WARE_STATUS(srcStatus), srcSellerCats);
        SetState(tr("下载成功"));
    } else {
        // A stop also cuts the request short, whose failure is then no reason.
        if (IsStopRequested())
            SetState(tr("下载停止"));
        delete ware;
    }
}

// Queued into the worker's thread, it ends the exchange running there or the
// next one it starts, whichever comes first.
void DownloadOneWareThread::AbortRequest()
{
    m_exchange->AbortQueued();
}

bool DownloadOneWareThread::Download(entity::WareDataEntity *ware, int &srcStatus, QString &srcSellerCats)
{
    return !IsStopRequested() && ReadWare(ware) && !IsStopRequested() && FetchPropImages() && !IsStopRequested()
           && WriteWare(ware, srcStatus, srcSellerCats);
}

// The item, its SKUs and its pictures are written as one unit once every
// answer is in, so the write lock is never held across a request. The old
// picture files go only once that is committed.
bool DownloadOneWareThread::WriteWare(entity::WareDataEntity *ware, int &srcStatus, QString &srcSellerCats)
{
    const QSharedPointer<database::WareDbInterface> db = GoodsDb();
    QStringList oldFiles;
    if (!db->BeginTransaction()) {
        SetState(tr("商品信息添加本地数据库失败"));
        return false;
    }
    // SaveWare gives an item stored before its stored client id; a new item
    // keeps the one made for this run, which no picture row can hold yet.
    const QString runClientId = ware->GetClientId();
    if (!StoreWare(ware, srcStatus, srcSellerCats)
        || !ReplaceImages(ware->GetClientId(), ware->GetClientId() != runClientId, oldFiles) || !db->Commit()) {
        SetState(tr("商品信息添加本地数据库失败"));
        db->Rollback();
        return false;
    }
    // The new pictures are addresses: none of them is one of these files.
    RemoveLocalImageFiles(oldFiles);
    return true;
}

bool DownloadOneWareThread::ReadWare(entity::WareDataEntity *ware)
{
    m_wareGet->wareId = GetTaskId();
    if (!m_wareGet->StartSyncRequest(kWareGetTimeoutMs, *m_exchange) || m_wareGet->ware.isNull()) {
        SetState(m_wareGet->GetErrorMsg());
        return false;
    }
    utils::entity::SetEntityProperties(m_wareGet->ware, ware);
    ware->SetAttributes(ware->GetWareAttribute().replace(QLatin1Char('^'), QLatin1Char('|')));
    ApplyBrand(m_wareGet->ware, ware);
    // Without its own text the item would fail without a reason and be
    // missing from the failure list.
    if (ware->GetLogo().isEmpty()) {
        SetState(tr("商品主图为空"));
        return false;
    }
    ware->SetIsWareinfoComplete(true);
    if (ware->GetWareStatus() < 1) {
        SetState(tr("商品状态无效"));
        return false;
    }
    return true;
}

bool DownloadOneWareThread::StoreWare(entity::WareDataEntity *ware, int &srcStatus, QString &srcSellerCats)
{
    srcStatus = -1;
    srcSellerCats.clear();
    return GoodsDb()->SaveWare(ware, false, srcStatus, srcSellerCats);
}

void DownloadOneWareThread::ApplyBrand(const QVariant &answer, entity::WareDataEntity *ware)
{
    const qint64 brandId = answer.toMap().value(QStringLiteral("brand_id")).toLongLong();
    if (brandId <= 0)
        return;
    ware->SetBrandId(brandId);
    database::WareDBMgr::Instance()->MergeBrand(ware, Qt::CaseInsensitive);
}

bool DownloadOneWareThread::FetchPropImages()
{
    m_propimgsSearch->wareId = GetTaskId();
    m_propimgsSearch->Restart();
    while (!m_propimgsSearch->finished) {
        if (!m_propimgsSearch->StartSyncRequest(kPropimgsTimeoutMs, *m_exchange)) {
            const QString reason = m_propimgsSearch->GetErrorMsg();
            SetState(reason.isEmpty() ? tr("商品图片下载失败") : reason);
            return false;
        }
    }
    return true;
}

bool DownloadOneWareThread::ReplaceImages(const QString &clientId, bool storedBefore, QStringList &oldFiles)
{
    const QSharedPointer<database::WareDbInterface> db = GoodsDb();
    database::WareDbInterface::ImageList old;
    for (const entity::WareImgEntityPtr &image : qAsConst(m_propimgsSearch->images))
        image->SetClientId(clientId);
    if (storedBefore
        && (!db->GetImages(old, {QStringLiteral("client_id")}, {clientId})
            || !db->DeleteImageRows({QStringLiteral("client_id")}, {clientId})))
        return false;
    if (!db->SaveImages(m_propimgsSearch->images))
        return false;
    oldFiles = ImageNames(old);
    return true;
}

} // namespace ware
} // namespace Zentrova
