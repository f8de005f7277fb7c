/*
 * Uploads a list of goods one after another on a worker thread and writes each outcome to the
 * local database. StartUpload hands over the option and the ids under the mutex, and run lends the
 * worker one HTTP exchange and one database reader for the whole batch. Each item is loaded,
 * checked and has its description converted, then takes the update path if it already has an
 * online id and the add path if not. Both paths store the server's ids in one transaction before
 * they turn to the pictures. Progress and results leave through signals.
 */
#include "WarePlugin/upload/WareUploadThread.h"

#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/Database/WareImageFiles.h"
#include "WarePlugin/Database/WarePaths.h"
#include "WarePlugin/Database/WareReader.h"
#include "WarePlugin/Database/entity/SKU_ATT_VALUE_TYPE.h"
#include "WarePlugin/Database/entity/WareMetaTypes.h"
#include "WarePlugin/commands/SkuAttributeText.h"
#include "WarePlugin/core/UserInfo.h"
#include "WarePlugin/request/ZekWareAdd.h"
#include "WarePlugin/request/ZekWarePropimgAdd.h"
#include "WarePlugin/request/ZekWarePropimgDelete.h"
#include "WarePlugin/request/ZekWarePropimgUpdate.h"
#include "WarePlugin/request/ZekWareSkuDelete.h"
#include "WarePlugin/request/ZekWareUpdate.h"
#include "common/network/http/SyncHttpRequest.h"
#include "common/utils/ZLog.h"
#include "database/dml/SqlParams.h"

#include <QMutexLocker>

namespace Zentrova {
namespace ware {

namespace {

// The merchant type of a flash-sale shop.
const int kFlashSaleMerchant = 8;

QSharedPointer<database::WareDbInterface> UploadDb()
{
    return database::WareDBMgr::Instance()->GetWareDb();
}

} // namespace

WareUploadThread::WareUploadThread(QObject *parent)
    : QThread(parent)
    , m_add(new request::ZekWareAdd)
    , m_update(new request::ZekWareUpdate)
    , m_skuDelete(new request::ZekWareSkuDelete)
    , m_propimgAdd(new request::ZekWarePropimgAdd)
    , m_propimgUpdate(new request::ZekWarePropimgUpdate)
    , m_propimgDelete(new request::ZekWarePropimgDelete)
{
    // The signals are emitted in the worker thread. Receivers living in another thread get them
    // queued, and Qt can queue only argument types known to its meta-type system.
    entity::RegisterWareMetaTypes();
}

// Does not wait for the worker. The owner must let the thread finish first, because Qt aborts the
// program when a running QThread is destroyed.
WareUploadThread::~WareUploadThread() = default;

// Ignored without notice when the list is empty, when ids of an earlier batch are still held or
// when the thread runs. UploadAll clears the ids just before its last signal, so isRunning is what
// still refuses a call made from a slot that this signal runs directly.
void WareUploadThread::StartUpload(const int &option, const QStringList &clientIds)
{
    {
        QMutexLocker lock(&m_mutex);
        if (clientIds.isEmpty() || !m_clientIds.isEmpty() || isRunning())
            return;
        // The worker reads the option without the mutex. That works because it is set before
        // start, and the test above keeps a later call from changing it during a run.
        m_option = option;
        m_clientIds = clientIds;
    }
    start(QThread::InheritPriority);
}

// Takes effect between two items only: UploadAll looks at the flag before each one, so an item
// already begun runs to its end, pictures included.
void WareUploadThread::Cancel()
{
    QMutexLocker lock(&m_mutex);
    m_canceled = true;
}

bool WareUploadThread::IsCanceled() const
{
    QMutexLocker lock(&m_mutex);
    return m_canceled;
}

// The answer to ConvertWareImg. ConvertDesc reads both values as soon as its emit returns, so the
// receiver must call this before its slot ends and must not be reached through a plain queued
// connection.
void WareUploadThread::SetDescConverted(bool converted, const QString &failure)
{
    m_descConverted = converted;
    m_descFailure = failure;
}

// Returns a copy, so the loop runs over its own list without holding the mutex and the later clear
// does not disturb it.
QStringList WareUploadThread::TakeClientIds() const
{
    QMutexLocker lock(&m_mutex);
    return m_clientIds;
}

void WareUploadThread::run()
{
    // Both objects live on the worker's stack for exactly one batch. The member pointers are valid
    // only between here and the end of UploadAll, so the methods that use m_exchange or m_reader
    // must be called from within run.
    network::http::SyncHttpRequest exchange;
    database::WareReader reader;
    m_exchange = &exchange;
    m_reader = &reader;
    UploadAll();
    m_exchange = nullptr;
    m_reader = nullptr;
}

// A cancel leaves the ids in place, so the object cannot be started again.
void WareUploadThread::UploadAll()
{
    int succeeded = 0;
    int failed = 0;
    const QStringList clientIds = TakeClientIds();
    for (int index = 0; index < clientIds.size(); ++index) {
        if (IsCanceled()) {
            // Items not reached are in neither count: with five ids and a cancel during the
            // second, the two numbers add up to 2.
            emit UploadFinishedSignal(succeeded, failed);
            return;
        }
        UploadOne(index, clientIds.at(index)) ? ++succeeded : ++failed;
    }
    {
        QMutexLocker lock(&m_mutex);
        m_clientIds.clear();
    }
    emit UploadFinishedSignal(succeeded, failed);
}

bool WareUploadThread::UploadOne(int index, const QString &clientId)
{
    // Reset for each item, because only a committed write-back sets them. A failed item then
    // reports WARE_CLASS_NONE twice instead of the classes of the item before it.
    m_oldClass = WARE_CLASS_NONE;
    m_newClass = WARE_CLASS_NONE;
    emit UploadSignal(index, StateRunning, m_newClass, m_oldClass, tr("正在上传..."), QString());
    entity::WareDataEntity ware(clientId);
    QString error;
    const bool succeeded = UploadWare(ware, error);
    // On success the text is not empty either: it is the success message from WriteBack or, when
    // the goods went up but a picture did not, the picture's failure.
    emit UploadSignal(index, succeeded ? StateSucceeded : StateFailed, m_newClass, m_oldClass, error,
                      ware.GetShopCategorys());
    StoreResult(clientId, succeeded, error);
    if (!succeeded)
        ZLOG_WARN("ware", tr("商品%1上传失败：%2").arg(clientId, error));
    return succeeded;
}

bool WareUploadThread::UploadWare(entity::WareDataEntity &ware, QString &error)
{
    // The order matters: nothing is sent until the row is loaded and complete, and the description
    // is converted before the goods request is built from the same record.
    if (!LoadWare(ware)) {
        error = tr("获取商品信息失败");
        return false;
    }
    if (!IsComplete(ware, error))
        return false;
    if (!ConvertDesc(ware)) {
        error = tr("商品描述中本地图片上传服务器失败！") + m_descFailure;
        return false;
    }
    // A positive online id means the goods exist on the server. KeepNewWareId relies on this test
    // to turn the next upload into an update.
    return ware.GetWareId() > 0 ? Update(ware, error) : Add(ware, error);
}

bool WareUploadThread::IsComplete(entity::WareDataEntity &ware, QString &error)
{
    // A record already flagged complete skips the checks. Otherwise a stored error message fails
    // the item at once with that text, and only a record without one goes through ValidateWare,
    // which gets the error text to fill.
    if (ware.GetIsWareinfoComplete())
        return true;
    error = ware.GetErrorMsg();
    return error.isEmpty() && database::WareDBMgr::Instance()->GoodsChecks().ValidateWare(&ware, error);
}

// A client id without a row fails rather than load as an empty record.
bool WareUploadThread::LoadWare(entity::WareDataEntity &ware)
{
    bool found = false;
    return database::WareDBMgr::Instance()->LoadWare(*m_reader, ware.GetClientId(), &ware, true, found) && found;
}

// Without a receiver nothing converted the description, so the item fails.
bool WareUploadThread::ConvertDesc(entity::WareDataEntity &ware)
{
    // Cleared before the emit so that the result of the previous item cannot pass for this one's.
    m_descConverted = false;
    m_descFailure.clear();
    emit ConvertWareImg(ware);
    return m_descConverted;
}

// A clean write-back has stored the empty message and the status with the
// item's new ids; writing them again would cost a second commit per item.
void WareUploadThread::StoreResult(const QString &clientId, bool succeeded, const QString &error)
{
    if (succeeded && error == tr("上传成功"))
        return;
    UploadDb()->ExecSql(QStringLiteral("UPDATE ware_data SET error_msg=?, upload_status=? WHERE client_id=?"),
                        {error, succeeded ? 1 : 2, clientId});
}

bool WareUploadThread::Update(entity::WareDataEntity &ware, QString &error)
{
    // SKUs deleted locally must be gone online first; if one cannot be deleted, the update is not
    // sent.
    if (!DeleteSkus(ware.GetClientId(), error))
        return false;
    m_update->optionType = m_option;
    m_update->ware = &ware;
    const bool sent = m_update->StartSyncRequest(kWareTimeOutMs, *m_exchange);
    // The record belongs to UploadOne's stack frame while the request object outlives it, so the
    // pointer is taken back on success and failure alike.
    m_update->ware = nullptr;
    if (!sent) {
        error = m_update->GetErrorMsg();
        return false;
    }
    // Must come before the pictures: it sets the text that a picture failure then replaces, and
    // the picture steps take the online id from the record.
    if (!WriteBack(false, ware, m_update->GetResult().toMap(), error))
        return false;
    // The goods are up whatever the pictures do: a refused picture only
    // leaves its reason as the item's text, beside the uploaded state.
    UpdatePropImages(ware, error);
    return true;
}

bool WareUploadThread::Add(entity::WareDataEntity &ware, QString &error)
{
    m_add->optionType = m_option;
    m_add->ware = &ware;
    const bool sent = m_add->StartSyncRequest(kWareTimeOutMs, *m_exchange);
    m_add->ware = nullptr;
    if (!sent) {
        error = m_add->GetErrorMsg();
        return false;
    }
    const QVariantMap answer = m_add->GetResult().toMap();
    // Runs before the write-back, so the pairs go out even when the local database then refuses
    // the new ids.
    if (UserInfo::Instance()->GetFlashSale() == kFlashSaleMerchant)
        EmitCommentPairs(answer.value(QStringLiteral("skus")).toList(), ware);
    if (!WriteBack(true, ware, answer, error)) {
        KeepNewWareId(ware.GetClientId(), answer, error);
        return false;
    }
    // As for an update, pictures never fail goods that are up.
    UploadNewWareImages(ware, answer, error);
    return true;
}

// A failed online delete stops the loop; its SKU and the ones after it are
// valid again locally and the update is not sent.
bool WareUploadThread::DeleteSkus(const QString &clientId, QString &error)
{
    QList<qint64> ids;
    bool deleted = UploadDb()->GetDeletedSkuIds(clientId, ids);
    // Holds the SKUs not yet deleted online. With ids 11, 12 and 13 and a refusal at 12, only 11
    // is taken out, so 12 and 13 are restored and 11 keeps its deleted mark.
    QList<qint64> pending = ids;
    for (qint64 skuId : qAsConst(ids)) {
        // Once a delete or the query itself has failed, the remaining rounds do nothing. A SKU
        // with id 0 has no online counterpart to delete; its row goes with the local DELETE below.
        if (!deleted || skuId == 0)
            continue;
        m_skuDelete->skuId = skuId;
        deleted = m_skuDelete->StartSyncRequest(kWareTimeOutMs, *m_exchange);
        if (!deleted)
            error = m_skuDelete->GetErrorMsg();
        else
            pending.removeOne(skuId);
    }
    if (deleted)
        deleted = UploadDb()->ExecSql(QStringLiteral("DELETE FROM ware_sku WHERE status=0 AND client_id=?"), {clientId});
    else
        RestorePendingSkus(clientId, pending);
    // Covers the failures that bring no text of their own, such as the query or the local DELETE.
    if (!deleted && error.isEmpty())
        error = tr("删除sku信息失败");
    return deleted;
}

bool WareUploadThread::RestorePendingSkus(const QString &clientId, const QList<qint64> &pending)
{
    // Without this test the statement would be built with an empty IN list.
    if (pending.isEmpty())
        return true;
    QVariantList values;
    for (qint64 skuId : pending)
        values << skuId;
    // The client id comes last because its placeholder follows those of the IN list: two pending
    // SKUs bind three values.
    values << clientId;
    return UploadDb()->ExecSql(QStringLiteral("UPDATE ware_sku SET status=2 WHERE sku_id IN (%1) AND client_id=?")
                                   .arg(Zentrova::database::dml::Placeholders(pending.size())),
                               values);
}

// The classes are reported only for a write-back that holds: after a
// rollback the item stays where it was in the goods list.
bool WareUploadThread::WriteBack(bool isAdd, entity::WareDataEntity &ware, const QVariantMap &answer, QString &error)
{
    const auto db = UploadDb();
    qint64 wareId = answer.value(QStringLiteral("ware_id")).toLongLong();
    // An update may be answered without an id, and the known one then serves. An add has nothing
    // to fall back on, so it fails without opening a transaction.
    if (wareId <= 0 && !isAdd)
        wareId = ware.GetWareId();
    // Read before WriteWareRow changes the record's status, since the same call afterwards gives
    // the new class.
    const WARE_CLASS oldClass = ware.GetStatusTab();
    // If the transaction does not open, nothing is written and no rollback is made. Once it is
    // open, a failed write and a failed commit both end in the rollback.
    bool written = wareId > 0 && db->BeginTransaction();
    if (written) {
        written = WriteWareRow(ware, wareId) && WriteBackSkus(isAdd, ware.GetClientId(), wareId, answer);
        written = written ? db->Commit() : false;
        if (!written)
            db->Rollback();
    }
    if (written) {
        m_oldClass = oldClass;
        m_newClass = ware.GetStatusTab();
    }
    error = written ? tr("上传成功") : tr("更新本地数据库失败");
    return written;
}

bool WareUploadThread::WriteWareRow(entity::WareDataEntity &ware, qint64 wareId)
{
    // The new status is worked out from the old one, so it must be taken before the record is
    // changed below.
    const int status = NewWareStatus(ware.GetWareStatus());
    if (!UploadDb()->ExecSql(
            QStringLiteral("UPDATE ware_data SET ware_id=?, ware_status=?, status=?, upload_status=1, error_msg='' "
                           "WHERE client_id=?"),
            {wareId, status, ware.GetStatus(), ware.GetClientId()}))
        return false;
    // The record follows only after the row was written. The class reported by WriteBack and the
    // online id used for the pictures are both read from it.
    ware.SetWareId(wareId);
    ware.SetWareStatus(status);
    ware.SetUploadStatus(1);
    return true;
}

// An item that now has SKUs with attributes loses its attribute-less row.
bool WareUploadThread::WriteBackSkus(bool isAdd, const QString &clientId, qint64 wareId, const QVariantMap &answer)
{
    const auto db = UploadDb();
    const QVariantList skus = answer.value(QStringLiteral("skus")).toList();
    // The one time stamp of the answer serves all SKU rows; an add and an update carry it under
    // different names.
    const QString time = answer.value(isAdd ? QStringLiteral("created") : QStringLiteral("modified")).toString();
    for (const QVariant &entry : skus) {
        const QVariantMap sku = entry.toMap();
        const qint64 skuId = sku.value(QStringLiteral("sku_id")).toLongLong();
        const QString attribute = sku.value(QStringLiteral("attribute")).toString();
        // A SKU without attributes is inserted or replaced whole. One with attributes must already
        // have a local row, found by client id and attribute text, and gets its online ids there.
        // Status 2 is also what RestorePendingSkus gives a SKU that is to count as valid again.
        const bool written =
            attribute.isEmpty()
                ? db->ExecSql(QStringLiteral("REPLACE INTO ware_sku (sku_id,ware_id,client_id,attributes,status,created,"
                                             "modified) VALUES (?,?,?,?,2,?,?)"),
                              {skuId, wareId, clientId, QString(QLatin1String("")), time, time})
                : db->ExecSql(QStringLiteral("UPDATE ware_sku SET sku_id=?, ware_id=?, status=2, modified=? WHERE "
                                             "client_id=? AND attributes=?"),
                              {skuId, wareId, time, clientId, attribute});
        if (!written)
            return false;
    }
    // The last SKU of the answer decides for all. If it has no attributes, or the answer lists no
    // SKUs, the attribute-less row stays.
    if (skus.isEmpty() || skus.last().toMap().value(QStringLiteral("attribute")).toString().isEmpty())
        return true;
    return db->ExecSql(QStringLiteral("DELETE FROM ware_sku WHERE attributes='' AND client_id=?"), {clientId});
}

// Option 1 puts the goods on sale whatever they were. Option 2 takes down only goods on sale or
// awaiting the audit for it. In the remaining cases a purely local item becomes one that was never
// up, and other states stay: a local item sent with option 2 ends as NEVER_UP.
int WareUploadThread::NewWareStatus(int current) const
{
    if (m_option == 1)
        return entity::WareDataEntity::ON_SALE;
    if (m_option == 2
        && (current == entity::WareDataEntity::ON_SALE || current == entity::WareDataEntity::ON_SALE_AUDIT_AWAIT))
        return entity::WareDataEntity::CUSTORMER_DOWN;
    if (current == entity::WareDataEntity::WARE_LOCAL)
        return entity::WareDataEntity::NEVER_UP;
    return current;
}

// The goods exist online now: without their id the next upload would add
// them a second time, so the id is kept even though the rest rolled back.
void WareUploadThread::KeepNewWareId(const QString &clientId, const QVariantMap &answer, QString &error)
{
    // Runs after the rollback and outside any transaction of WriteBack, so this single column is
    // kept on its own.
    const qint64 wareId = answer.value(QStringLiteral("ware_id")).toLongLong();
    if (wareId > 0)
        UploadDb()->ExecSql(QStringLiteral("UPDATE ware_data SET ware_id=? WHERE client_id=?"), {wareId, clientId});
    error = tr("商品已上传到岚港，但本地数据库更新失败");
}

// Each new SKU takes the comments of the SKU its local row held before.
void WareUploadThread::EmitCommentPairs(const QVariantList &skus, entity::WareDataEntity &ware)
{
    for (const QVariant &entry : skus) {
        const QVariantMap sku = entry.toMap();
        const QString attribute = sku.value(QStringLiteral("attribute")).toString();
        for (const entity::WareSkuEntityPtr &local : qAsConst(ware.SkuList())) {
            if (local->GetAttributes() != attribute)
                continue;
            // A local row without an online id has no comments to hand over. The new id goes first
            // and the old one second, the order SyncRedCommentThread::AddSyncPair takes them in.
            if (local->GetSkuId() > 0)
                emit NeedToSyncCommentSignal(sku.value(QStringLiteral("sku_id")).toLongLong(), local->GetSkuId());
            // Only the first local row with the same attribute text counts, so a returned SKU
            // gives one pair at most.
            break;
        }
    }
}

// Works on pictures read afresh from the database and grouped by colour, whereas
// UploadNewWareImages uses those loaded with the item. An item without pictures counts as
// synchronised.
bool WareUploadThread::UpdatePropImages(entity::WareDataEntity &ware, QString &error)
{
    ImageMap images;
    bool synced = UploadDb()->QueryImagesByColor(
        QStringLiteral("select img_id,name,img_url,is_main, state,index_id,color_id,client_id,is_online_mainPic from "
                       "ware_image where client_id=? order by color_id asc,index_id asc"),
        images, {ware.GetClientId()});
    if (synced && !images.isEmpty())
        synced = SyncUsedColours(ware, images, error);
    if (!synced)
        error = tr("图片更新失败:") + error;
    return synced;
}

// The colours the SKUs use; colour 0 alone when the item has no colour SKUs.
bool WareUploadThread::SyncUsedColours(entity::WareDataEntity &ware, ImageMap &images, QString &error)
{
    const QList<qint64> colours = GetSkuColours(ware, images);
    // An empty colour list has two meanings: no SKU has a colour, or the coloured SKUs have no
    // pictures here. HasColourSkus tells them apart, and only in the first case is colour 0 sent.
    if (colours.isEmpty() && !HasColourSkus(ware))
        return !images.contains(0) || SyncColourImages(ware, images[0], error);
    for (auto it = images.begin(); it != images.end(); ++it) {
        if (colours.contains(it.key()) && !it.value().isEmpty() && !SyncColourImages(ware, it.value(), error))
            return false;
    }
    return true;
}

bool WareUploadThread::UploadNewWareImages(entity::WareDataEntity &ware, const QVariantMap &answer, QString &error)
{
    // A reference into the record, so ids and states stored after each picture are seen by the
    // steps that follow.
    ImageMap &images = ware.ImageMap();
    const qint64 wareId = answer.value(QStringLiteral("ware_id")).toLongLong();
    // GetSkuColours never returns 0, so the pictures without a colour are added by hand when no
    // coloured ones are in use.
    QList<qint64> colours = GetSkuColours(ware, images);
    if (colours.isEmpty() && images.contains(0))
        colours << 0;
    if (UploadNewColours(wareId, images, colours, error))
        return true;
    error = tr("主图管理中图片上传失败：") + error;
    return false;
}

bool WareUploadThread::UploadNewColours(qint64 wareId, ImageMap &images, const QList<qint64> &colours, QString &error)
{
    for (auto it = images.begin(); it != images.end(); ++it) {
        if (!colours.contains(it.key()) || it.value().isEmpty())
            continue;
        // The main picture goes first. Its successful upload sets its state to 0, which is why
        // UploadNewImages does not send it again. The first failure ends the work for all
        // remaining colours.
        if (!UploadNewMainImage(wareId, it.value(), error) || !UploadNewImages(wareId, it.value(), error))
            return false;
    }
    return true;
}

bool WareUploadThread::SyncColourImages(entity::WareDataEntity &ware, ImageList &images, QString &error)
{
    const qint64 wareId = ware.GetWareId();
    bool mainRemoved = false;
    bool mainPromoted = false;
    // The states used from here on are 0 for a picture that is online, 1 for one removed locally
    // and still to be deleted online, and 2 for a new one to upload.
    if (!DeleteRemovedImages(wareId, images, mainRemoved, mainPromoted, error))
        return false;
    if (mainRemoved)
        return ReplaceRemovedMainImage(wareId, images, mainPromoted, error);
    return UploadNewMainImage(wareId, images, error) && UploadNewImages(wareId, images, error);
}

// A colour is never left without a main picture online: the new one goes
// up, or an online one is promoted, before the old one is deleted. With
// more than five online pictures left nothing more is sent.
bool WareUploadThread::ReplaceRemovedMainImage(qint64 wareId, ImageList &images, bool mainPromoted, QString &error)
{
    // Another online picture already became main during the clean-up, so the old one can go
    // without a replacement being sought.
    if (mainPromoted)
        return DeleteOnlineMainImage(wareId, images, error) && UploadNewImages(wareId, images, error);
    // Pictures left online, without the removed main one, which has state 1 and is still up at
    // this point.
    ImageList online;
    for (const entity::WareImgEntityPtr &image : qAsConst(images)) {
        if (image->GetState() == 0)
            online << image;
    }
    if (online.size() > 5)
        return true;
    // Without a new main picture marked, the first one left takes its place.
    const bool newMain = MarkNewMainImage(images, online.isEmpty());
    // With three online pictures and a new one marked main, the new one is uploaded below. With
    // three and none marked, or with exactly five, the first online picture is promoted instead.
    if (online.size() == 5 || (!online.isEmpty() && !newMain)) {
        online.first()->SetIsMain(true);
        return SetOnlineMainImage(wareId, online.first(), error) && DeleteOnlineMainImage(wareId, images, error)
               && UploadNewImages(wareId, images, error);
    }
    if (!UploadNewMainImage(wareId, images, error))
        return false;
    // The removed main picture has state 1 and so keeps its online mark, by which
    // DeleteOnlineMainImage finds it.
    ClearOnlineMainMarks(images);
    return DeleteOnlineMainImage(wareId, images, error) && UploadNewImages(wareId, images, error);
}

// True when a new picture is marked main; with orElseFirst, the first new
// picture is marked when none is.
bool WareUploadThread::MarkNewMainImage(ImageList &images, bool orElseFirst)
{
    entity::WareImgEntityPtr first;
    for (const entity::WareImgEntityPtr &image : qAsConst(images)) {
        if (image->GetState() != 2)
            continue;
        if (image->GetIsMain())
            return true;
        // Remembered but not marked yet, because a later picture may already carry the main mark.
        if (!first)
            first = image;
    }
    if (!first || !orElseFirst)
        return false;
    first->SetIsMain(true);
    return true;
}

// Removed pictures that are not the online main one go at once; an online
// picture newly chosen as main is promoted; the removed online main picture
// is only marked, for the caller to replace.
bool WareUploadThread::DeleteRemovedImages(qint64 wareId, ImageList &images, bool &mainRemoved, bool &mainPromoted,
                                           QString &error)
{
    if (wareId <= 0)
        return false;
    for (auto it = images.begin(); it != images.end();) {
        // A copy of the shared pointer, so the picture outlives its removal from the list.
        const entity::WareImgEntityPtr image = *it;
        if (!image)
            return false;
        if (image->GetState() == 1 && image->GetIsOnlineMainPic() != 1) {
            if (!DeleteRemovedImage(wareId, image, error))
                return false;
            it = images.erase(it);
            continue;
        }
        // Chosen as main locally but not main online yet. After the promotion SaveImageResult has
        // set its online mark, so a later pass does not promote it again.
        if (image->GetState() == 0 && image->GetIsMain() && image->GetIsOnlineMainPic() == 0) {
            if (!SetOnlineMainImage(wareId, image, error))
                return false;
            mainPromoted = true;
        }
        if (image->GetState() == 1 && image->GetIsOnlineMainPic() == 1)
            mainRemoved = true;
        ++it;
    }
    return true;
}

// A row whose local delete fails keeps state 1, so a later upload deletes
// it again; the marketplace takes a second delete of a gone picture.
bool WareUploadThread::DeleteRemovedImage(qint64 wareId, const entity::WareImgEntityPtr &image, QString &error)
{
    m_propimgDelete->wareId = wareId;
    m_propimgDelete->attributeValueId = image->GetColorId();
    m_propimgDelete->imageId = image->GetImgId();
    if (!m_propimgDelete->StartSyncRequest(kPictureTimeOutMs, *m_exchange)) {
        error = tr("图片删除失败");
        return false;
    }
    // Only the local row is at stake here. The picture is already gone online, so a failure is
    // logged and the method still succeeds.
    if (!UploadDb()->ExecSql(QStringLiteral("DELETE FROM ware_image WHERE img_id=? and client_id=? and color_id=?"),
                             {image->GetImgId(), image->GetClientId(), image->GetColorId()}))
        ZLOG_INFO("ware", QStringLiteral("client_Id=%1,color_id=%2,img_id=%3图片数据库删除失败")
                              .arg(image->GetClientId())
                              .arg(image->GetColorId())
                              .arg(image->GetImgId()));
    return true;
}

// Deletes the first picture that is both removed and main online, then returns. False also when
// the list holds no such picture, so callers use it only after DeleteRemovedImages has reported
// one.
bool WareUploadThread::DeleteOnlineMainImage(qint64 wareId, ImageList &images, QString &error)
{
    for (auto it = images.begin(); it != images.end(); ++it) {
        const entity::WareImgEntityPtr image = *it;
        if (image->GetState() != 1 || image->GetIsOnlineMainPic() != 1)
            continue;
        m_propimgDelete->wareId = wareId;
        m_propimgDelete->attributeValueId = image->GetColorId();
        m_propimgDelete->imageId = image->GetImgId();
        if (!m_propimgDelete->StartSyncRequest(kPictureTimeOutMs, *m_exchange)) {
            error = m_propimgDelete->GetErrorMsg();
            return false;
        }
        // The iterator is invalid from here on, which is harmless because the loop is left below.
        // The copied pointer still supplies the ids for the DELETE.
        images.erase(it);
        const bool deleted = UploadDb()->ExecSql(
            QStringLiteral("DELETE FROM ware_image WHERE img_id=? and client_id=? and color_id=?"),
            {image->GetImgId(), image->GetClientId(), image->GetColorId()});
        if (!deleted)
            ZLOG_INFO("ware", QStringLiteral("client_Id=%1,color_id=%2,img_id=%3图片数据库删除主图失败")
                                  .arg(image->GetClientId())
                                  .arg(image->GetColorId())
                                  .arg(image->GetImgId()));
        return deleted;
    }
    return false;
}

// Only the first new main picture goes up.
bool WareUploadThread::UploadNewMainImage(qint64 wareId, ImageList &images, QString &error)
{
    if (wareId <= 0)
        return false;
    for (const entity::WareImgEntityPtr &image : qAsConst(images)) {
        if (image->GetState() == 2 && image->GetIsMain())
            return UploadImage(wareId, image, true, error);
    }
    // No new main picture is no failure: the colour may keep the one it has online.
    return true;
}

// A colour whose pictures were all removed has nothing left to send.
bool WareUploadThread::UploadNewImages(qint64 wareId, ImageList &images, QString &error)
{
    if (wareId <= 0)
        return false;
    for (const entity::WareImgEntityPtr &image : qAsConst(images)) {
        if (image->GetState() == 2 && !UploadImage(wareId, image, image->GetIsMain(), error))
            return false;
    }
    return true;
}

// Pictures go up only from the user's pictures folder; the request refuses
// any other path with its own text.
bool WareUploadThread::UploadImage(qint64 wareId, const entity::WareImgEntityPtr &image, bool main, QString &error)
{
    m_propimgAdd->wareId = wareId;
    m_propimgAdd->attributeValueId = image->GetColorId();
    m_propimgAdd->mainPicture = main;
    // An empty result means the name gives no file in the user's folder. The bare name is then
    // passed on, so that the request itself refuses it and supplies the error text.
    const QString file = LocalImageFilePath(CurrentUid(), image->GetName());
    if (!m_propimgAdd->StartSyncRequestByMultiPart(
            qMakePair(QStringLiteral("image"), file.isEmpty() ? image->GetName() : file), kPictureUploadTimeOutMs,
            *m_exchange)) {
        error = m_propimgAdd->GetErrorMsg();
        return false;
    }
    return SaveImageResult(image, m_propimgAdd->GetResult().toMap(), error);
}

bool WareUploadThread::SetOnlineMainImage(qint64 wareId, const entity::WareImgEntityPtr &image, QString &error)
{
    // The picture must already be marked main: SaveImageResult derives the online mark from that
    // flag, not from the request.
    if (wareId <= 0 || !image || !image->GetIsMain())
        return false;
    m_propimgUpdate->wareId = wareId;
    m_propimgUpdate->attributeValueId = image->GetColorId();
    m_propimgUpdate->imageId = image->GetImgId();
    m_propimgUpdate->mainPicture = true;
    if (!m_propimgUpdate->StartSyncRequest(kPictureTimeOutMs, *m_exchange)) {
        error = m_propimgUpdate->GetErrorMsg();
        return false;
    }
    return SaveImageResult(image, m_propimgUpdate->GetResult().toMap(), error);
}

bool WareUploadThread::SaveImageResult(const entity::WareImgEntityPtr &image, const QVariantMap &answer,
                                       QString &error)
{
    // The answers name the picture's id in one of two ways, and image_id wins when it is there.
    const QString key = answer.contains(QStringLiteral("image_id")) ? QStringLiteral("image_id") : QStringLiteral("id");
    const qint64 imageId = answer.value(key).toLongLong();
    const auto db = UploadDb();
    bool saved = imageId >= 0 && db->BeginTransaction();
    if (saved) {
        // The row is found by name, address, client, colour and position rather than by picture
        // id, because the id is the value being changed.
        const QVariantList where{image->GetName(), image->GetImgUrl(), image->GetClientId(), image->GetColorId(),
                                 image->GetIndexId()};
        image->SetImgId(imageId);
        image->SetState(0);
        image->SetIsOnlineMainPic(image->GetIsMain() ? 1 : 0);
        saved = db->ExecSql(QStringLiteral("update ware_image set img_id=?, state=0, is_online_mainPic=? where name=? "
                                           "and img_url=? and client_id=? and color_id=? and index_id=?"),
                            QVariantList{imageId, image->GetIsOnlineMainPic()} + where);
        // The comma expression rolls back and yields false, so a failed update and a failed commit
        // both reach the error text below.
        saved = saved ? db->Commit() : (db->Rollback(), false);
    }
    if (!saved)
        error = tr("更新本地图片数据库失败");
    return saved;
}

void WareUploadThread::ClearOnlineMainMarks(ImageList &images)
{
    for (const entity::WareImgEntityPtr &image : qAsConst(images)) {
        // Changes the records in memory only. A picture that is still chosen as main keeps its
        // mark.
        if (image->GetIsOnlineMainPic() == 1 && image->GetState() == 0 && !image->GetIsMain())
            image->SetIsOnlineMainPic(0);
    }
}

// A plain substring test of the colour id in the SKUs' attribute texts.
QList<qint64> WareUploadThread::GetSkuColours(entity::WareDataEntity &ware, const ImageMap &images) const
{
    QStringList attributes;
    for (const entity::WareSkuEntityPtr &sku : qAsConst(ware.SkuList()))
        attributes << sku->GetAttributes();
    const QString joined = attributes.join(QLatin1Char(','));
    QList<qint64> colours;
    for (auto it = images.cbegin(); it != images.cend() && !attributes.isEmpty(); ++it) {
        // Colour 0 and colours without pictures are left out, so an item without SKUs, or with
        // pictures under colour 0 alone, gives an empty list.
        if (it.key() > 0 && !it.value().isEmpty() && joined.contains(QString::number(it.key())))
            colours << it.key();
    }
    return colours;
}

// True as soon as one SKU uses an attribute value that has a colour text. A failed category query
// also gives false, and SyncUsedColours then treats the item as one without colours.
bool WareUploadThread::HasColourSkus(entity::WareDataEntity &ware) const
{
    const auto categories = database::WareDBMgr::Instance()->GetCategoryDb();
    QList<QPair<qint64, QString>> saleAttributes;
    if (!categories->GetSaleAttributes(ware.GetCid(), saleAttributes) || saleAttributes.isEmpty())
        return false;
    // Sale attribute id to its valid values by value id, filled for all attributes before the
    // first SKU is looked at.
    QMap<qint64, QMap<qint64, SKU_ATT_VALUE_TYPE>> valuesByAid;
    for (const auto &attribute : qAsConst(saleAttributes)) {
        QList<SKU_ATT_VALUE_TYPE> values;
        if (!categories->GetValidAttValues(attribute.first, values, valuesByAid[attribute.first]))
            return false;
    }
    for (const entity::WareSkuEntityPtr &sku : qAsConst(ware.SkuList())) {
        const QMap<qint64, qint64> vids = SkuAttributePairs(sku->GetAttributes());
        for (auto it = valuesByAid.cbegin(); it != valuesByAid.cend() && !vids.isEmpty(); ++it) {
            // Both lookups fall back to a default value, so an attribute the SKU lacks, or a value
            // id no longer valid, needs no test of its own.
            if (!it.value().value(vids.value(it.key())).color.isEmpty())
                return true;
        }
    }
    return false;
}

} // namespace ware
} // namespace Zentrova
