/*
 * Puts the goods database behind WareDbInterface, so that callers work against the interface while
 * this class supplies the statements. A call first obtains the thread's connection through Open,
 * then either runs one bound statement with RunOnOwnConnection and reads its rows from the query,
 * or passes a piece of work to WithTables, which runs it on the table classes. No data member is
 * declared here: what lasts from one call to the next, such as a begun transaction, belongs to the
 * thread's connection and not to the object.
 */
#pragma once

#include "WarePlugin/Database/WareDbInterface.h"

#include <QSqlDatabase>
#include <QSqlQuery>

namespace Zentrova {
namespace ware {
namespace database {

// The forward declaration is enough because WareTables appears below only as a reference
// parameter; the full type is needed where those methods are defined.
class WareTables;

// The goods database. One object serves every thread: each operation opens
// the calling thread's own connection to Ware.db, and the operations that
// write several tables use savepoints, so they are atomic on their own and
// become part of a transaction that the same thread has begun.
class WareDb : public WareDbInterface
{
    Q_OBJECT

public:
    // A parent deletes this object together with itself, so an object that is also held by a smart
    // pointer must be created with a null parent.
    explicit WareDb(QObject *parent = nullptr);
    ~WareDb() override;

    // Begin, the writes and Commit or Rollback have to be called from one thread. For example,
    // BeginTransaction, SaveWare for two goods and then Rollback leaves neither of them stored,
    // since both saves became part of the open transaction.
    bool BeginTransaction() override;
    bool Commit() override;
    bool Rollback() override;
    bool CreateTables() override;
    bool SaveWare(entity::WareDataEntity *ware, bool validate, int &wareStatus, QString &shopCategorys) override;
    bool SaveWareWithImages(entity::WareDataEntity *ware) override;
    bool ReplaceSellerCats(QList<entity::SellerCatsEntity *> cats) override;
    bool GetWare(const QString &clientId, entity::WareDataEntity *ware, bool allSkus) override;
    bool GetSellerCats(QList<entity::SellerCatsEntityPtr> &cats, QMap<qint64, QString> &names) override;
    bool GetWaresByClientIds(QStringList clientIds, QList<WarePtr> &wares) override;
    // The default for values stands only on the interface's declaration, and C++ takes defaults
    // from the static type. A call through a WareDb pointer must therefore pass the list, while
    // one through WareDbInterface may leave it out; the same goes for the other free queries and
    // ExecSql.
    bool QueryInt(const QString &sql, int &value, const QVariantList &values) override;
    bool QueryStringPairs(const QString &sql, QList<QPair<QString, QString>> &pairs, const QVariantList &values) override;
    bool QueryWareList(const QString &sql, QList<WARE_LIST_STRUCT> &rows, const QVariantList &values) override;
    // Each row arrives as an rvalue, so the callback may move its contents out instead of copying
    // them.
    bool ForEachListRow(const QString &sql, const QVariantList &values,
                        const std::function<bool(WARE_LIST_STRUCT &&)> &each) override;
    bool GetWareField(const QString &columns, QVariant &value, const QString &clientId, const QString &extra) override;
    bool GetSkusByClientId(const QString &clientId, QList<entity::WareSkuEntityPtr> &skus) override;
    bool GetSkuIdsByWareId(qint64 wareId, QList<qint64> &ids) override;
    bool GetDeletedSkuIds(const QString &clientId, QList<qint64> &ids) override;
    bool GetImages(ImageList &images, const QStringList &names, const QVariantList &values) override;
    bool SaveImages(const ImageList &images) override;
    bool DeleteImages(const QString &clientId) override;
    // The lists come by value here and in UpdateImages: whatever is done to them inside, the
    // caller's lists stay unchanged, and Qt's implicit sharing avoids a deep copy until one is
    // modified.
    bool DeleteImageRows(QStringList names, QVariantList values) override;
    bool UpdateImages(QStringList setNames, QVariantList setValues, QStringList whereNames, QVariantList whereValues) override;
    bool GetDesc(const QString &clientId, QString &desc) override;
    bool SetDesc(const QString &clientId, const QString &desc) override;
    bool GetPackListing(const QString &clientId, QString &text) override;
    bool SetPackListing(const QString &clientId, const QString &text) override;
    bool GetService(const QString &clientId, QString &text) override;
    bool SetService(const QString &clientId, const QString &text) override;
    bool ExecSql(const QString &sql, const QVariantList &values) override;
    bool DeleteWares(const QStringList &clientIds) override;
    bool DeleteWare(const QString &clientId) override;
    bool MoveToRecycleBin(const QString &clientId) override;
    bool RemoveWare(const QString &clientId, bool permanently) override;
    bool QueryImagesByColor(const QString &sql, QMap<qint64, ImageList> &byColour, const QVariantList &values) override;
    bool QueryImages(const QString &sql, ImageList &images, const QVariantList &values) override;
    bool CheckRequiredAttributes(qint64 cid, const QString &attributes, const QString &inputPids, const QString &inputStrs) override;
    bool ClearSellerCats() override;
    bool FindWareByWareId(qint64 wareId, QString &clientId, int &wareStatus, QString &shopCategorys) override;
    bool RestoreWare(const QString &clientId, qint64 wareId, int targetStatus) override;
    bool GetSyncComments(QList<entity::RedSyncCommentEntityPtr> &pairs) override;
    bool DeleteSyncComment(qint64 newSkuId) override;
    bool SaveSyncComment(const entity::RedSyncCommentEntityPtr &pair) override;

private:
    // The calling thread's connection; false (logged) without one.
    bool Open(QSqlDatabase &db) const;
    // Runs a bound statement on the calling thread's connection; query holds its rows.
    bool RunOnOwnConnection(QSqlQuery &query, const QString &sql, const QVariantList &values) const;
    // Runs work on the table classes of the calling thread's connection.
    template <typename F>
    bool WithTables(F work) const;
    void Validate(entity::WareDataEntity *ware);
    // Takes the table objects from its caller, as WriteImagesByColour does, so that both can run
    // within a single WithTables call and their rows go through the same connection.
    bool WriteWare(WareTables &tables, entity::WareDataEntity *ware, bool replaceSkus);
    bool WriteImagesByColour(WareTables &tables, entity::WareDataEntity *ware);
    bool GetWareLogo(const QString &clientId, QString &logo);
    void DeleteImageFile(const QString &name);
    bool RestoreImages(const QString &clientId);
};

} // namespace database
} // namespace ware
} // namespace Zentrova
