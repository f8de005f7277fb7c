/*
 * Runs the SQL of the goods database: items with their SKUs, pictures and texts, the shop's
 * categories, sync comments and statements passed in by callers. Each method fetches its
 * connection through Open; table work goes through WithTables, free statements through RunQuery.
 * Item saves, the replacement of shop categories and permanent deletion run in a savepoint whose
 * Release comes last, so a failed step returns before it. Saving can first run the goods checks,
 * which reach the category database through WareDBMgr. Deleted goods either stay as rows with
 * another status, which RestoreWare can turn back into local goods, or lose their rows.
 */
#include "WarePlugin/Database/WareDb.h"

#include "WarePlugin/Database/CategoryDbInterface.h"
#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/Database/WareDbConnection.h"
#include "WarePlugin/Database/WareDbSchema.h"
#include "WarePlugin/Database/WareImageFiles.h"
#include "WarePlugin/Database/WareReader.h"
#include "WarePlugin/Database/WareTables.h"
#include "WarePlugin/Database/WarePaths.h"
#include "common/utils/ZLog.h"
#include "database/dml/SqlParams.h"
#include "database/dml/SqlSavepoint.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace Zentrova {
namespace ware {
namespace database {

using Zentrova::database::dml::BindValues;
using Zentrova::database::dml::SqlSavepoint;

namespace {

// The context must stay equal to the one in the QT_TRANSLATE_NOOP marks of DeleteWare, or those
// messages would not be found in the translations.
QString TrDb(const char *text)
{
    return QCoreApplication::translate("WareDb", text);
}

// On failure the error stays in the query, where the caller can still read it with lastError().
bool RunQuery(QSqlQuery &query, const QString &sql, const QVariantList &values)
{
    if (!query.prepare(sql))
        return false;
    BindValues(query, values);
    return query.exec();
}

// Reads by position, not by name: a list statement must select these nineteen columns in exactly
// this order. A NULL or absent column gives zero or an empty text instead of an error.
WARE_LIST_STRUCT ReadListRow(const QSqlQuery &query)
{
    WARE_LIST_STRUCT row;
    row.client_id = query.value(0).toString();
    row.ware_id = query.value(1).toLongLong();
    row.cid = query.value(2).toLongLong();
    row.title = query.value(3).toString();
    row.ware_status = qint16(query.value(4).toInt());
    row.item_num = query.value(5).toString();
    row.cost_price = query.value(6).toLongLong();
    row.market_price = query.value(7).toLongLong();
    row.qx_price = query.value(8).toLongLong();
    row.stock_num = query.value(9).toLongLong();
    row.modified = query.value(10).toDateTime();
    row.min_qxprice = query.value(11).toLongLong();
    row.max_qxprice = query.value(12).toLongLong();
    row.template_name = query.value(13).toString();
    row.shop_categorys = query.value(14).toString();
    row.is_wareinfo_complete = query.value(15).toBool();
    row.ad_content = query.value(16).toString();
    row.upload_status = query.value(17).toInt();
    row.error_msg = query.value(18).toString();
    return row;
}

// Column names go into the statement text, so only ware_data's own pass.
bool AreWareColumns(const QString &columns)
{
    // The table object gets an invalid connection because only its list of excluded properties is
    // asked for; no statement runs on it.
    dml::WareDataDml table{QSqlDatabase()};
    for (const QString &column : columns.split(QLatin1Char(','))) {
        const QByteArray name = column.trimmed().toLatin1();
        // "title, cid" passes, since each name is trimmed. "title,cid c" fails because "cid c" is
        // no property, and a trailing comma fails on the empty name it leaves.
        if (entity::WareDataEntity::staticMetaObject.indexOfProperty(name.constData()) < 0
            || table.ExcludedProperties().contains(QString::fromLatin1(name)))
            return false;
    }
    return true;
}

// The pictures a restored item keeps: local ones as they are, those on the
// marketplace made local again when their file is in the pictures folder.
WareDbInterface::ImageList LocalisedImages(const QMap<qint64, WareDbInterface::ImageList> &byColour,
                                           const QString &uid)
{
    WareDbInterface::ImageList kept;
    for (const WareDbInterface::ImageList &images : byColour) {
        for (const entity::WareImgEntityPtr &image : images) {
            // State 0 marks a picture on the marketplace. Without a name no local file can be
            // looked up for it, so it is left out.
            if (image->GetState() == 0 && image->GetName().isEmpty()) {
                ZLOG_INFO("ware", TrDb("恢复到本地仓库：图片名为空！"));
                continue;
            }
            if (image->GetState() == 0) {
                const QString path = LocalImageFilePath(uid, image->GetName());
                if (path.isEmpty() || !QFile::exists(path))
                    continue;
                // A picture "a.jpg" whose file exists gets the address "a.jpg", state 2 and no
                // marketplace id. The entities are shared pointers, so the objects in byColour
                // change as well.
                image->SetImgUrl(image->GetName());
                image->SetState(2);
                image->SetImgId(0);
                image->SetIsOnlineMainPic(-1);
            }
            kept << image;
        }
    }
    return kept;
}

} // namespace

WareDb::WareDb(QObject *parent)
    : WareDbInterface(parent)
{
}

WareDb::~WareDb() = default;

// The connection belongs to the calling thread, so a handle obtained here must not be passed to
// another one.
bool WareDb::Open(QSqlDatabase &db) const
{
    return WareDbConnection::Open(QStringLiteral("Ware"), db);
}

// Returns what work returns, or false without calling it when there is no connection. The table
// objects live only for the call, so work must not keep references to them.
template <typename F>
bool WareDb::WithTables(F work) const
{
    QSqlDatabase db;
    if (!Open(db))
        return false;
    WareTables tables(db);
    return work(tables);
}

// The transaction sits on the calling thread's connection: the work and the Commit or Rollback
// must run on the same thread, or they act on another connection.
bool WareDb::BeginTransaction()
{
    QSqlDatabase db;
    return Open(db) && db.transaction();
}

bool WareDb::Commit()
{
    QSqlDatabase db;
    return Open(db) && db.commit();
}

bool WareDb::Rollback()
{
    QSqlDatabase db;
    return Open(db) && db.rollback();
}

bool WareDb::CreateTables()
{
    QSqlDatabase db;
    return Open(db) && WareDbSchema(db).CreateTables();
}

bool WareDb::SaveWare(entity::WareDataEntity *ware, bool validate, int &wareStatus, QString &shopCategorys)
{
    if (!ware)
        return false;
    return WithTables([&](WareTables &tables) {
        // An item downloaded again overwrites its row instead of adding a second one.
        QString storedClientId;
        // Runs before the write because WriteWare deletes the SKUs by the item's client id; with
        // the new id the stored ones would stay behind. An item with ware id 0 skips the lookup
        // and leaves wareStatus and shopCategorys as the caller set them.
        if (ware->GetWareId() > 0
            && tables.wares.FindWareByWareId(ware->GetWareId(), storedClientId, wareStatus, shopCategorys)
            && !storedClientId.isEmpty()) {
            ware->SetClientId(storedClientId);
            ZLOG_INFO("ware", TrDb("商品 %1 已经存在，原 clientId = %2 ").arg(ware->GetWareId()).arg(storedClientId));
        }
        // Validation comes before the write so that its outcome is stored with the row.
        if (validate)
            Validate(ware);
        SqlSavepoint savepoint(tables.db);
        // The && chain reaches Release only when the savepoint is open and each table was written.
        // Savepoints nest, so this also works between a caller's BeginTransaction and Commit.
        return savepoint.IsActive() && WriteWare(tables, ware, true) && savepoint.Release();
    });
}

// Unlike SaveWare it always validates, does not look for a row with the same ware id, and leaves
// stored SKUs alone that the item no longer holds.
bool WareDb::SaveWareWithImages(entity::WareDataEntity *ware)
{
    if (!ware)
        return false;
    Validate(ware);
    return WithTables([&](WareTables &tables) {
        SqlSavepoint savepoint(tables.db);
        return savepoint.IsActive() && WriteWare(tables, ware, false) && WriteImagesByColour(tables, ware)
               && savepoint.Release();
    });
}

void WareDb::Validate(entity::WareDataEntity *ware)
{
    QString message;
    // A failed check does not stop the save: the item is written as incomplete together with the
    // message, and the list rows show both.
    ware->SetIsWareinfoComplete(WareDBMgr::Instance()->GoodsChecks().ValidateWare(ware, message));
    ware->SetErrorMsg(message);
}

// replaceSkus drops the stored SKUs the item no longer has.
bool WareDb::WriteWare(WareTables &tables, entity::WareDataEntity *ware, bool replaceSkus)
{
    // The order matters: the SKUs are deleted by client id, so deleting after ReplaceEach would
    // remove the ones just written. The first failure skips the rest.
    return tables.wares.Replace(ware) && tables.exts.Replace(ware->GetExtEntity().data())
           && (!replaceSkus || tables.skus.DeleteSkus(ware->GetClientId()))
           && tables.skus.ReplaceEach(ware->SkuList());
}

// Only the colours the item holds pictures of are rewritten.
bool WareDb::WriteImagesByColour(WareTables &tables, entity::WareDataEntity *ware)
{
    const QMap<qint64, ImageList> &byColour = ware->ImageMap();
    // Each colour's rows are deleted before the new ones go in, so pictures taken out of the item
    // disappear. A colour held with an empty list loses its stored pictures, while a colour that
    // is not a key keeps them.
    for (auto it = byColour.constBegin(); it != byColour.constEnd(); ++it) {
        if (!tables.images.Exec(QStringLiteral("delete from ware_image where client_id=? and color_id=?"),
                                {ware->GetClientId(), it.key()})
            || !tables.images.ReplaceEach(it.value()))
            return false;
    }
    return true;
}

bool WareDb::ReplaceSellerCats(QList<entity::SellerCatsEntity *> cats)
{
    // An empty list is refused, so it cannot wipe the stored categories by accident;
    // ClearSellerCats is the way to empty the table.
    if (cats.isEmpty())
        return false;
    return WithTables([&](WareTables &tables) {
        // The savepoint ties the deletion to the inserts: the old categories must not be given up
        // before each new one is written.
        SqlSavepoint savepoint(tables.db);
        if (!savepoint.IsActive() || !tables.sellerCats.Exec(QStringLiteral("DELETE FROM seller_category")))
            return false;
        for (entity::SellerCatsEntity *cat : cats) {
            if (!tables.sellerCats.Replace(cat))
                return false;
        }
        return savepoint.Release();
    });
}

// A missing item is no failure here: the callers tell it by the item left as it was.
bool WareDb::GetWare(const QString &clientId, entity::WareDataEntity *ware, bool allSkus)
{
    bool found = false;
    return ware && WareReader().Read(clientId, ware, allSkus, found);
}

bool WareDb::GetSellerCats(QList<entity::SellerCatsEntityPtr> &cats, QMap<qint64, QString> &names)
{
    return WithTables([&](WareTables &tables) { return tables.sellerCats.GetSellerCats(cats, names); });
}

// Ten ids to a statement.
bool WareDb::GetWaresByClientIds(QStringList clientIds, QList<WarePtr> &wares)
{
    wares.clear();
    if (clientIds.isEmpty())
        return false;
    // Rows collect here first, so a failure in a later chunk leaves the caller's list empty
    // instead of half filled.
    QList<WarePtr> read;
    const bool ok = WithTables([&](WareTables &tables) {
        // 23 ids run as three statements with 10, 10 and 3 placeholders.
        for (int start = 0; start < clientIds.size(); start += 10) {
            const QStringList chunk = clientIds.mid(start, 10);
            bool selected = false;
            // The left join keeps goods that have no ware_ext row. There is no ORDER BY and
            // unknown ids give no entry, so callers must match the results by client id, not by
            // position. An id repeated in one chunk is returned once, but repeated across chunks
            // it comes back from each.
            read << tables.wares.Select(
                QStringLiteral("select a.client_id,a.ware_id,a.cid,a.brand_id,a.title,a.upc_code,a.item_num,a.length,"
                               "a.wide,a.high,a.weight,a.cost_price,a.market_price,a.attributes,a.qx_price,a.desc,"
                               "a.logo,a.stock_num,a.is_wareinfo_complete,a.input_pids,a.input_strs,b.pack_listing,"
                               "b.service from ware_data a left join ware_ext b on a.client_id=b.client_id where "
                               "a.client_id in (%1)")
                    .arg(Zentrova::database::dml::Placeholders(chunk.size())),
                QVariantList(chunk.begin(), chunk.end()), &selected);
            // An empty result is valid; only the flag tells a failed statement from a chunk
            // without matches.
            if (!selected)
                return false;
        }
        return true;
    });
    if (ok)
        wares = read;
    return ok;
}

bool WareDb::QueryInt(const QString &sql, int &value, const QVariantList &values)
{
    value = 0;
    QSqlQuery query;
    if (!RunOnOwnConnection(query, sql, values))
        return false;
    // A statement without rows still succeeds with value 0, so a caller cannot tell it from a
    // stored zero.
    if (query.next())
        value = query.value(0).toInt();
    return true;
}

bool WareDb::RunOnOwnConnection(QSqlQuery &query, const QString &sql, const QVariantList &values) const
{
    QSqlDatabase db;
    if (!Open(db))
        return false;
    // The callers pass a default-constructed query, which is not tied to the goods connection; it
    // has to be replaced before anything is prepared.
    query = QSqlQuery(db);
    return RunQuery(query, sql, values);
}

bool WareDb::QueryStringPairs(const QString &sql, QList<QPair<QString, QString>> &pairs, const QVariantList &values)
{
    pairs.clear();
    QSqlQuery query;
    if (!RunOnOwnConnection(query, sql, values))
        return false;
    // The statement must yield the two texts as its first two columns; their order in the list is
    // that of the result.
    while (query.next())
        pairs << qMakePair(query.value(0).toString(), query.value(1).toString());
    return true;
}

bool WareDb::QueryWareList(const QString &sql, QList<WARE_LIST_STRUCT> &rows, const QVariantList &values)
{
    rows.clear();
    // The callback never stops the loop, so the whole result is read. If reading fails midway, the
    // call returns false but rows keeps what came before.
    return ForEachListRow(sql, values, [&rows](WARE_LIST_STRUCT &&row) {
        rows << std::move(row);
        return true;
    });
}

bool WareDb::ForEachListRow(const QString &sql, const QVariantList &values,
                            const std::function<bool(WARE_LIST_STRUCT &&)> &each)
{
    QSqlDatabase db;
    if (!Open(db))
        return false;
    QSqlQuery query(db);
    // Must be set before the statement runs. The rows are read once from front to back, so the
    // driver need not keep earlier ones, which matters for long lists.
    query.setForwardOnly(true);
    if (!RunQuery(query, sql, values))
        return false;
    while (query.next()) {
        // A false from the callback means the caller has seen enough; that counts as success, not
        // as an error.
        if (!each(ReadListRow(query)))
            return true;
    }
    // next() returns false at the end of the rows as well as on an error, and only lastError()
    // tells the two apart.
    return query.lastError().type() == QSqlError::NoError;
}

bool WareDb::GetWareField(const QString &columns, QVariant &value, const QString &clientId, const QString &extra)
{
    value.clear();
    // The column names become part of the statement, so they are checked first, and any extra
    // condition text is refused outright.
    if (columns.isEmpty() || !extra.isEmpty() || !AreWareColumns(columns))
        return false;
    QSqlQuery query;
    if (!RunOnOwnConnection(query, QStringLiteral("SELECT %1 FROM ware_data WHERE client_id=?").arg(columns),
                            {clientId})
        || !query.next())
        return false;
    // Only the first column is returned: "title,cid" gives the title. A missing item returns
    // false, while a NULL column returns true with a null value.
    value = query.value(0);
    return true;
}

bool WareDb::GetSkusByClientId(const QString &clientId, QList<entity::WareSkuEntityPtr> &skus)
{
    return WithTables([&](WareTables &tables) { return tables.skus.GetSkus(clientId, skus); });
}

bool WareDb::GetSkuIdsByWareId(qint64 wareId, QList<qint64> &ids)
{
    return WithTables([&](WareTables &tables) { return tables.skus.GetSkuIdsByWareId(wareId, ids, true); });
}

bool WareDb::GetDeletedSkuIds(const QString &clientId, QList<qint64> &ids)
{
    return WithTables([&](WareTables &tables) { return tables.skus.GetDeletedSkuIds(clientId, ids); });
}

bool WareDb::GetImages(ImageList &images, const QStringList &names, const QVariantList &values)
{
    return WithTables([&](WareTables &tables) { return tables.images.GetImages(images, names, values); });
}

bool WareDb::SaveImages(const ImageList &images)
{
    return WithTables([&](WareTables &tables) { return tables.images.ReplaceEach(images); });
}

bool WareDb::DeleteImages(const QString &clientId)
{
    return WithTables([&](WareTables &tables) { return tables.images.DeleteWareImages(clientId); });
}

bool WareDb::DeleteImageRows(QStringList names, QVariantList values)
{
    return WithTables([&](WareTables &tables) { return tables.images.DeleteByCondition(names, values); });
}

bool WareDb::UpdateImages(QStringList setNames, QVariantList setValues, QStringList whereNames,
                          QVariantList whereValues)
{
    return WithTables([&](WareTables &tables) {
        return tables.images.UpdateByCondition(setNames, setValues, whereNames, whereValues);
    });
}

// The description is a column of ware_data, while the packing list and the service text further
// down belong to ware_ext.
bool WareDb::GetDesc(const QString &clientId, QString &desc)
{
    return WithTables([&](WareTables &tables) { return tables.wares.GetDesc(clientId, desc); });
}

bool WareDb::SetDesc(const QString &clientId, const QString &desc)
{
    return WithTables([&](WareTables &tables) { return tables.wares.SetDesc(clientId, desc); });
}

bool WareDb::GetPackListing(const QString &clientId, QString &text)
{
    return WithTables([&](WareTables &tables) { return tables.exts.GetPackListing(clientId, text); });
}

bool WareDb::SetPackListing(const QString &clientId, const QString &text)
{
    return WithTables([&](WareTables &tables) { return tables.exts.SetPackListing(clientId, text); });
}

bool WareDb::GetService(const QString &clientId, QString &text)
{
    return WithTables([&](WareTables &tables) { return tables.exts.GetService(clientId, text); });
}

bool WareDb::SetService(const QString &clientId, const QString &text)
{
    return WithTables([&](WareTables &tables) { return tables.exts.SetService(clientId, text); });
}

bool WareDb::ExecSql(const QString &sql, const QVariantList &values)
{
    QSqlDatabase db;
    if (!Open(db))
        return false;
    QSqlQuery query(db);
    // Success means the statement ran, not that it changed anything: an UPDATE or DELETE that
    // matches no row also returns true.
    if (RunQuery(query, sql, values))
        return true;
    ZLOG_ERROR("ware", query.lastError().text());
    return false;
}

bool WareDb::QueryImagesByColor(const QString &sql, QMap<qint64, ImageList> &byColour, const QVariantList &values)
{
    ImageList images;
    if (!QueryImages(sql, images, values))
        return false;
    // Cleared only after the query succeeded, so a failure leaves the caller's map as it was.
    // Within a colour the pictures keep the order of the statement.
    byColour.clear();
    for (const entity::WareImgEntityPtr &image : qAsConst(images))
        byColour[image->GetColorId()] << image;
    return true;
}

bool WareDb::QueryImages(const QString &sql, ImageList &images, const QVariantList &values)
{
    images.clear();
    QSqlDatabase db;
    if (!Open(db))
        return false;
    QSqlQuery query(db);
    if (!RunQuery(query, sql, values)) {
        ZLOG_ERROR("ware", sql + TrDb("执行失败"));
        return false;
    }
    // ReadImage dictates the columns, so the statement has to select what it reads, as
    // WareReader::ImagesSql() does for RestoreImages.
    while (query.next())
        images << WareReader::ReadImage(query);
    return true;
}

bool WareDb::CheckRequiredAttributes(qint64 cid, const QString &attributes, const QString &inputPids,
                                     const QString &inputStrs)
{
    return WareDBMgr::Instance()->GoodsChecks().CheckRequiredAttributes(cid, attributes, inputPids, inputStrs);
}

bool WareDb::ClearSellerCats()
{
    return WithTables([&](WareTables &tables) { return tables.sellerCats.Exec(QStringLiteral("DELETE FROM seller_category")); });
}

bool WareDb::FindWareByWareId(qint64 wareId, QString &clientId, int &wareStatus, QString &shopCategorys)
{
    return WithTables(
        [&](WareTables &tables) { return tables.wares.FindWareByWareId(wareId, clientId, wareStatus, shopCategorys); });
}

bool WareDb::GetSyncComments(QList<entity::RedSyncCommentEntityPtr> &pairs)
{
    return WithTables([&](WareTables &tables) {
        bool ok = false;
        pairs = tables.comments.Select(QStringLiteral("SELECT * FROM synccomment ORDER BY create_date DESC"), {}, &ok);
        return ok;
    });
}

bool WareDb::DeleteSyncComment(qint64 newSkuId)
{
    return WithTables([&](WareTables &tables) {
        return tables.comments.Exec(QStringLiteral("DELETE FROM synccomment WHERE new_skuid = ?"), {newSkuId});
    });
}

bool WareDb::SaveSyncComment(const entity::RedSyncCommentEntityPtr &pair)
{
    return WithTables([&](WareTables &tables) { return tables.comments.Replace(pair.data()); });
}

bool WareDb::DeleteWares(const QStringList &clientIds)
{
    bool ok = true;
    for (const QString &clientId : clientIds)
        ok = DeleteWare(clientId) && ok;
    return ok;
}

// The four tables change together; picture files already removed stay removed.
bool WareDb::DeleteWare(const QString &clientId)
{
    if (clientId.isEmpty())
        return false;
    return WithTables([&](WareTables &tables) {
        SqlSavepoint savepoint(tables.db);
        if (!savepoint.IsActive())
            return false;
        // Holds the untranslated text of the first step that failed. The else-if chain skips the
        // later steps, and TrDb translates the text only when it is logged.
        const char *failure = nullptr;
        if (!tables.images.DeleteWareImages(clientId))
            failure = QT_TRANSLATE_NOOP("WareDb", "删除商品：删除图片失败！");
        else if (!tables.skus.DeleteSkus(clientId))
            failure = QT_TRANSLATE_NOOP("WareDb", "删除商品：删除SKU失败！");
        else if (!tables.exts.DeleteExt(clientId))
            failure = QT_TRANSLATE_NOOP("WareDb", "删除商品：删除商品扩展信息失败！");
        else if (!tables.wares.DeleteWare(clientId))
            failure = QT_TRANSLATE_NOOP("WareDb", "删除商品：删除商品信息失败！");
        if (!failure)
            return savepoint.Release();
        ZLOG_ERROR("ware", TrDb(failure));
        return false;
    });
}

// Only the status changes; the SKUs, pictures and texts stay, which is what lets RestoreWare bring
// the item back.
bool WareDb::MoveToRecycleBin(const QString &clientId)
{
    if (ExecSql(QStringLiteral("UPDATE ware_data SET ware_status=? WHERE client_id=?"),
                {int(entity::WareDataEntity::WARE_DELETED), clientId}))
        return true;
    ZLOG_INFO("ware", TrDb("删除商品：放入回收站失败！"));
    return false;
}

bool WareDb::RemoveWare(const QString &clientId, bool permanently)
{
    if (!permanently)
        return MoveToRecycleBin(clientId);
    QString logo;
    // The file name has to be read before DeleteWare, which removes the row that holds it. A
    // failed read does not hold up the deletion.
    GetWareLogo(clientId, logo);
    if (!DeleteWare(clientId))
        return false;
    // The file goes last: if the rows could not be deleted, the item still has its main picture.
    DeleteImageFile(logo);
    return true;
}

bool WareDb::GetWareLogo(const QString &clientId, QString &logo)
{
    QSqlDatabase db;
    if (!Open(db))
        return false;
    QSqlQuery query(db);
    if (!RunQuery(query, QStringLiteral("SELECT logo FROM ware_data WHERE client_id=?"), {clientId})) {
        ZLOG_ERROR("main", TrDb("获取商品主图失败clientid=%1").arg(clientId) + query.lastError().text());
        return false;
    }
    // For an unknown client id the call succeeds and logo keeps its old content, so callers should
    // pass an empty string.
    if (query.next())
        logo = query.value(0).toString();
    return true;
}

// Only a plain file name of the user's pictures folder is ever removed.
void WareDb::DeleteImageFile(const QString &name)
{
    const QString path = LocalImageFilePath(CurrentUid(), name);
    if (!path.isEmpty())
        QFile::remove(path);
}

// No transaction: each step is logged and passed over when it fails, except
// the last, whose outcome is the result.
bool WareDb::RestoreWare(const QString &clientId, qint64 wareId, int targetStatus)
{
    if (clientId.isEmpty())
        return false;
    // For any other target status there is nothing to do, and this counts as success.
    if (targetStatus != entity::WareDataEntity::WARE_LOCAL)
        return true;
    // Only an item with a ware id goes through its pictures. When they cannot be read, the restore
    // ends here, before ware_data or ware_sku has changed.
    if (wareId > 0 && !RestoreImages(clientId))
        return false;
    if (!ExecSql(QStringLiteral("UPDATE ware_data SET error_msg=?, upload_status=? WHERE client_id=?"),
                 {QLatin1String(""), 0, clientId}))
        ZLOG_INFO("ware", TrDb("恢复商品：清除商品%1错误信息失败！").arg(wareId));
    // Cuts the link to the marketplace entry: with ware_id 0, SaveWare treats the item as new to
    // the marketplace and no longer looks for a stored row by ware id.
    if (!ExecSql(QStringLiteral("UPDATE ware_data SET ware_id=?, ware_status=?, status=?, upload_status=? WHERE "
                                "client_id=?"),
                 {0, int(entity::WareDataEntity::WARE_LOCAL), 2, 0, clientId}))
        ZLOG_INFO("ware", TrDb("恢复商品：清除商品编号%1及状态失败！").arg(wareId));
    // The SKUs drop their marketplace ids too, but the rows stay. An item without SKUs also
    // succeeds, since an UPDATE of no rows is no error.
    if (ExecSql(QStringLiteral("UPDATE ware_sku SET sku_id='' WHERE client_id=?"), {clientId}))
        return true;
    ZLOG_INFO("ware", TrDb("恢复商品：清除商品编号%1的sku_id失败！").arg(wareId));
    return false;
}

// Pictures on the marketplace become local ones when their file is here;
// the others cannot be uploaded again and are dropped.
bool WareDb::RestoreImages(const QString &clientId)
{
    if (clientId.isEmpty())
        return false;
    QMap<qint64, ImageList> byColour;
    if (!QueryImagesByColor(WareReader::ImagesSql(), byColour, {clientId}))
        return false;
    // An item without pictures is a normal case and must not stop RestoreWare.
    if (byColour.isEmpty())
        return true;
    const ImageList kept = LocalisedImages(byColour, CurrentUid());
    // The kept pictures are already in memory, so all rows can go first; saving before deleting
    // would lose them again, as the deletion matches the whole client id. With nothing kept, the
    // item ends up without picture rows.
    if (DeleteImageRows({QStringLiteral("client_id")}, {clientId}) && !kept.isEmpty())
        SaveImages(kept);
    return true;
}

} // namespace database
} // namespace ware
} // namespace Zentrova
