#pragma once

#include "WarePlugin/Database/CategoryDbInterface.h"

#include <QSqlDatabase>

namespace Zentrova {
namespace ware {
namespace database {

class CategoryTables;

// The category database. One object serves every thread: each operation
// opens the calling thread's own connection to Category.db; the writes of
// several tables use savepoints, so a caller's transaction still decides.
class CategoryDb : public CategoryDbInterface
{
    Q_OBJECT

public:
    explicit CategoryDb(QObject *parent = nullptr);
    ~CategoryDb() override;

    bool CreateTables() override;
    bool ReplaceVenderCats(const QList<entity::VenderShopCategoryEntityPtr> &cats) override;
    bool GetVenderCatsMap(QMap<qint64, entity::VenderShopCategoryEntityPtr> &cats) override;
    bool GetVenderCats(QList<entity::VenderShopCategoryEntityPtr> &cats) override;
    bool SaveVenderCat(const entity::VenderShopCategoryEntityPtr &cat) override;
    bool SaveCatAttributes(const QList<entity::WareCategoryEntityPtr> &attributes) override;
    bool GetCatAttributes(qint64 cid, QList<entity::WareCategoryEntityPtr> &attributes) override;
    bool SaveAttValues(const QList<entity::WareCategoryAttributeEntityPtr> &values) override;
    bool GetAttValues(qint64 aid, QList<entity::WareCategoryAttributeEntityPtr> &values) override;
    bool GetAttributesWithValues(qint64 cid, QList<CATEGORY_ATT_ITEM> &items) override;
    bool SaveAttributeGroups(const QList<entity::WareAttributeGroupsEntityPtr> &groups) override;
    bool GetAttributeGroups(qint64 cid, QMap<qint64, ATT_GROUP_INFO> &groups) override;
    bool SaveCategory(const entity::VenderShopCategoryEntityPtr &cat, const AttributeValues &attributes, const QList<entity::WareAttributeGroupsEntityPtr> &groups) override;
    bool SaveCategoryLists(const entity::VenderShopCategoryEntityPtr &cat, const QList<entity::WareCategoryEntityPtr> &attributes, const QList<entity::WareCategoryAttributeEntityPtr> &values, const QList<entity::WareAttributeGroupsEntityPtr> &groups) override;
    bool ClearAll() override;
    bool GetSaleAttributes(qint64 cid, QList<QPair<qint64, QString>> &attributes) override;
    bool GetValidAttValues(qint64 aid, QList<SKU_ATT_VALUE_TYPE> &values, QMap<qint64, SKU_ATT_VALUE_TYPE> &byVid) override;
    bool GetAttValueName(qint64 vid, QString &name) override;
    bool GetRequiredAttValues(qint64 cid, QList<qint64> &aids, QMap<qint64, QList<qint64>> &vids) override;
    bool GetAttValueNames(qint64 aid, QMap<QString, qint64> &names) override;
    bool GetAttValueNameAndAid(qint64 vid, QString &name, qint64 &aid) override;
    bool GetAttributeByName(QMap<qint64, QString> &features, const QString &name, qint64 cid) override;

private:
    bool Open(QSqlDatabase &db) const;
    // Runs work on the table classes of the calling thread's connection.
    template <typename F>
    bool WithTables(F work) const;
    // Runs work inside a savepoint that is kept only when work succeeds.
    template <typename F>
    bool InSavepoint(F work) const;
};

} // namespace database
} // namespace ware
} // namespace Zentrova
