/*
 * Sets the boundary between the goods plug-in and its storage: callers see entities, lists and
 * bound queries, but no connection or table class. Every operation is pure virtual and returns
 * only whether it worked, so data comes back through reference arguments, through the entity
 * passed in or, for ForEachListRow, through a callback. Calls addressed by clientId cover the
 * usual work on one item, and the free queries take a statement with its values for the rest.
 * Check the returned bool before using an output argument.
 */
#pragma once

#include "WarePlugin/Database/entity/RedSyncCommentEntity.h"
#include "WarePlugin/Database/entity/SellerCatsEntity.h"
#include "WarePlugin/Database/entity/WARE_LIST_STRUCT.h"
#include "WarePlugin/Database/entity/WareDataEntity.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <functional>

namespace Zentrova {
namespace ware {
namespace database {

// Everything the goods plug-in reads from and writes to its goods database.
// Each call works on the calling thread's own connection; the statements of
// the free queries are constant texts whose values are bound.
class WareDbInterface : public QObject
{
    Q_OBJECT

public:
    using WarePtr = QSharedPointer<entity::WareDataEntity>;
    using ImageList = QList<entity::WareImgEntityPtr>;

    // Hands parent to QObject, which ties the lifetime of the implementing object to it.
    explicit WareDbInterface(QObject *parent = nullptr);
    // Virtual through QObject, so deleting an implementation by a WareDbInterface pointer also
    // runs the derived destructor.
    ~WareDbInterface() override;

    // On the calling thread's connection; a transaction never spans threads.
    virtual bool BeginTransaction() = 0;
    // Ends the transaction of the calling thread alone. If thread A begins and thread B commits, B
    // addresses its own connection and A's transaction stays open.
    virtual bool Commit() = 0;
    virtual bool Rollback() = 0;
    virtual bool CreateTables() = 0;
    virtual bool SaveWare(entity::WareDataEntity *ware, bool validate, int &wareStatus, QString &shopCategorys) = 0;
    virtual bool SaveWareWithImages(entity::WareDataEntity *ware) = 0;
    // These are raw pointers, unlike the shared ones GetSellerCats gives back, so the caller has
    // to keep the objects alive until the call returns.
    virtual bool ReplaceSellerCats(QList<entity::SellerCatsEntity *> cats) = 0;
    // The pointer itself is passed by value, so no new entity can be handed back through it: the
    // caller creates the entity beforehand.
    virtual bool GetWare(const QString &clientId, entity::WareDataEntity *ware, bool allSkus) = 0;
    virtual bool GetSellerCats(QList<entity::SellerCatsEntityPtr> &cats, QMap<qint64, QString> &names) = 0;
    virtual bool GetWaresByClientIds(QStringList clientIds, QList<WarePtr> &wares) = 0;
    // values stands last so that it can have a default, which is why the result argument precedes
    // it. Text that varies, such as a clientId, belongs in values: joined into sql, a quote within
    // it would end the literal early.
    virtual bool QueryInt(const QString &sql, int &value, const QVariantList &values = QVariantList()) = 0;
    virtual bool QueryStringPairs(const QString &sql, QList<QPair<QString, QString>> &pairs,
                                  const QVariantList &values = QVariantList()) = 0;
    // Collects the whole result in rows before returning; for a long list, or one where reading
    // may stop early, ForEachListRow avoids holding all rows at once.
    virtual bool QueryWareList(const QString &sql, QList<WARE_LIST_STRUCT> &rows,
                               const QVariantList &values = QVariantList()) = 0;
    // Hands over the list rows one by one as they are read; each returns
    // false to stop reading, which is no failure.
    virtual bool ForEachListRow(const QString &sql, const QVariantList &values,
                                const std::function<bool(WARE_LIST_STRUCT &&)> &each) = 0;
    // columns: ware_data column names joined by ","; extra must be empty.
    virtual bool GetWareField(const QString &columns, QVariant &value, const QString &clientId,
                              const QString &extra) = 0;
    // The entities are shared pointers, so they remain valid for as long as the caller keeps them,
    // independent of the query that read them.
    virtual bool GetSkusByClientId(const QString &clientId, QList<entity::WareSkuEntityPtr> &skus) = 0;
    virtual bool GetSkuIdsByWareId(qint64 wareId, QList<qint64> &ids) = 0;
    virtual bool GetDeletedSkuIds(const QString &clientId, QList<qint64> &ids) = 0;
    virtual bool GetImages(ImageList &images, const QStringList &names, const QVariantList &values) = 0;
    virtual bool SaveImages(const ImageList &images) = 0;
    virtual bool DeleteImages(const QString &clientId) = 0;
    virtual bool DeleteImageRows(QStringList names, QVariantList values) = 0;
    virtual bool UpdateImages(QStringList setNames, QVariantList setValues, QStringList whereNames,
                              QVariantList whereValues) = 0;
    virtual bool GetDesc(const QString &clientId, QString &desc) = 0;
    virtual bool SetDesc(const QString &clientId, const QString &desc) = 0;
    virtual bool GetPackListing(const QString &clientId, QString &text) = 0;
    virtual bool SetPackListing(const QString &clientId, const QString &text) = 0;
    virtual bool GetService(const QString &clientId, QString &text) = 0;
    virtual bool SetService(const QString &clientId, const QString &text) = 0;
    // Has no output argument, so it suits statements of which only success matters; use the query
    // methods to get rows.
    virtual bool ExecSql(const QString &sql, const QVariantList &values = QVariantList()) = 0;
    virtual bool DeleteWares(const QStringList &clientIds) = 0;
    virtual bool DeleteWare(const QString &clientId) = 0;
    virtual bool MoveToRecycleBin(const QString &clientId) = 0;
    virtual bool RemoveWare(const QString &clientId, bool permanently) = 0;
    virtual bool QueryImagesByColor(const QString &sql, QMap<qint64, ImageList> &byColour,
                                    const QVariantList &values = QVariantList()) = 0;
    virtual bool QueryImages(const QString &sql, ImageList &images, const QVariantList &values = QVariantList()) = 0;
    virtual bool CheckRequiredAttributes(qint64 cid, const QString &attributes, const QString &inputPids,
                                         const QString &inputStrs) = 0;
    virtual bool ClearSellerCats() = 0;
    // Leads from a wareId to the clientId by which calls such as GetWare and DeleteWare address an
    // item, so it comes first when only the wareId is known.
    virtual bool FindWareByWareId(qint64 wareId, QString &clientId, int &wareStatus, QString &shopCategorys) = 0;
    virtual bool RestoreWare(const QString &clientId, qint64 wareId, int targetStatus) = 0;
    virtual bool GetSyncComments(QList<entity::RedSyncCommentEntityPtr> &pairs) = 0;
    virtual bool DeleteSyncComment(qint64 newSkuId) = 0;
    virtual bool SaveSyncComment(const entity::RedSyncCommentEntityPtr &pair) = 0;
};

} // namespace database
} // namespace ware
} // namespace Zentrova
