#include "WarePlugin/download/DownloadOneWareThread.h"

#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/Database/WareImageFiles.h"
#include "WarePlugin/Database/entity/WareMetaTypes.h"
#include "WarePlugin/request/ZekWareGet.h"
#include "WarePlugin/request/ZekWarePropimgsSearch.h"
#include "common/network/http/SyncHttpRequest.h"
#include "common/utils/entity/SetEntityProperties.h"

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
    SetState(tr("下载成功"));
    m_stoppedHere = false;
    auto *ware = new entity::WareDataEntity(QUuid::createUuid().toString());
    ware->SetUploadStatus(1);
    int srcStatus = -1;
    QString srcSellerCats;
    if (Download(ware, srcStatus, srcSellerCats)) {
        emit AddWare(ware, entity::WareDataEntity::ENUM_WARE_STATUS(srcStatus), srcSellerCats);
        SetState(tr("下载成功"));
    } else {
        if (m_stoppedHere)
            SetState(tr("下载停止"));
        delete ware;
    }
}

bool DownloadOneWareThread::Download(entity::WareDataEntity *ware, int &srcStatus, QString &srcSellerCats)
{
    return !StopHere() && ReadWare(ware) && !StopHere() && WriteWare(ware, srcStatus, srcSellerCats);
}

// The item, its SKUs and its pictures are written as one unit: a stop or a
// failed picture search leaves the database as it was. The old picture
// files go only once that is committed.
bool DownloadOneWareThread::WriteWare(entity::WareDataEntity *ware, int &srcStatus, QString &srcSellerCats)
{
    const QSharedPointer<database::WareDbInterface> db = GoodsDb();
    if (!db->BeginTransaction()) {
        SetState(tr("商品信息添加本地数据库失败"));
        return false;
    }
    QStringList oldFiles;
    const bool written = StoreWare(ware, srcStatus, srcSellerCats) && !StopHere()
                         && ReplaceImages(ware->GetClientId(), oldFiles);
    if (!written || !db->Commit()) {
        if (written)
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
    if (GoodsDb()->SaveWare(ware, false, srcStatus, srcSellerCats))
        return true;
    SetState(tr("商品信息添加本地数据库失败"));
    return false;
}

void DownloadOneWareThread::ApplyBrand(const QVariant &answer, entity::WareDataEntity *ware)
{
    const qint64 brandId = answer.toMap().value(QStringLiteral("brand_id")).toLongLong();
    if (brandId <= 0)
        return;
    ware->SetBrandId(brandId);
    database::WareDBMgr::Instance()->MergeBrand(ware, Qt::CaseInsensitive);
}

bool DownloadOneWareThread::ReplaceImages(const QString &clientId, QStringList &oldFiles)
{
    if (FetchPropImages(clientId, oldFiles))
        return true;
    const QString reason = m_propimgsSearch->GetErrorMsg();
    SetState(reason.isEmpty() ? tr("商品信息添加本地数据库失败") : reason);
    return false;
}

// Inside the caller's transaction, which removes oldFiles once committed.
bool DownloadOneWareThread::FetchPropImages(const QString &clientId, QStringList &oldFiles)
{
    const QSharedPointer<database::WareDbInterface> db = GoodsDb();
    database::WareDbInterface::ImageList old;
    if (!db->GetImages(old, {QStringLiteral("client_id")}, {clientId})
        || !db->DeleteImageRows({QStringLiteral("client_id")}, {clientId}) || !FetchImagePages(clientId))
        return false;
    oldFiles = ImageNames(old);
    return true;
}

bool DownloadOneWareThread::FetchImagePages(const QString &clientId)
{
    m_propimgsSearch->wareId = GetTaskId();
    m_propimgsSearch->clientId = clientId;
    m_propimgsSearch->page = 1;
    m_propimgsSearch->received = 0;
    m_propimgsSearch->finished = false;
    while (!m_propimgsSearch->finished) {
        if (!m_propimgsSearch->StartSyncRequest(kPropimgsTimeoutMs, *m_exchange))
            return false;
    }
    return true;
}

bool DownloadOneWareThread::StopHere()
{
    m_stoppedHere = IsStopRequested();
    return m_stoppedHere;
}

} // namespace ware
} // namespace Zentrova
