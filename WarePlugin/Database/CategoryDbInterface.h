/*
 * Sets out the reads and writes of the local category store as pure virtual calls, which
 * CategoryDb implements and CatsLoader reaches through a shared pointer. Success comes back as the
 * bool result and data through reference parameters, so a caller can tell an empty result from a
 * failed read. Categories are looked up by cid, attributes by aid and attribute values by vid.
 */
#pragma once

#include "WarePlugin/Database/entity/ATT_GROUP_INFO.h"
#include "WarePlugin/Database/entity/CATEGORY_ATT_ITEM.h"
#include "WarePlugin/Database/entity/SKU_ATT_VALUE_TYPE.h"
#include "WarePlugin/Database/entity/VenderShopCategoryEntity.h"
#include "WarePlugin/Database/entity/WareAttributeGroupsEntity.h"
#include "WarePlugin/Database/entity/WareCategoryAttributeEntity.h"
#include "WarePlugin/Database/entity/WareCategoryEntity.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QString>

namespace Zentrova {
namespace ware {
namespace database {

// The local copy of the marketplace's categories, attributes, values and
// attribute groups. Each call works on the calling thread's own connection.
class CategoryDbInterface : public QObject
{
    Q_OBJECT

public:
    using AttributeValues = QMap<entity::WareCategoryEntityPtr, QList<entity::WareCategoryAttributeEntityPtr>>;

    explicit CategoryDbInterface(QObject *parent = nullptr);
    ~CategoryDbInterface() override;

    // The other calls read or write these tables, so on a new file this has to succeed before
    // them.
    virtual bool CreateTables() = 0;
    virtual bool ReplaceVenderCats(const QList<entity::VenderShopCategoryEntityPtr> &cats) = 0;
    virtual bool GetVenderCatsMap(QMap<qint64, entity::VenderShopCategoryEntityPtr> &cats) = 0;
    // CatsLoader::FindVenderCatsByName walks this list once from front to back, so a parent has to
    // stand ahead of its children.
    virtual bool GetVenderCats(QList<entity::VenderShopCategoryEntityPtr> &cats) = 0;
    virtual bool SaveVenderCat(const entity::VenderShopCategoryEntityPtr &cat) = 0;
    virtual bool SaveCatAttributes(const QList<entity::WareCategoryEntityPtr> &attributes) = 0;
    virtual bool GetCatAttributes(qint64 cid, QList<entity::WareCategoryEntityPtr> &attributes) = 0;
    virtual bool SaveAttValues(const QList<entity::WareCategoryAttributeEntityPtr> &values) = 0;
    virtual bool GetAttValues(qint64 aid, QList<entity::WareCategoryAttributeEntityPtr> &values) = 0;
    // CatsLoader takes success with no items to mean a category without attributes and remembers
    // its cid, so a failed read has to return false.
    virtual bool GetAttributesWithValues(qint64 cid, QList<CATEGORY_ATT_ITEM> &items) = 0;
    virtual bool SaveAttributeGroups(const QList<entity::WareAttributeGroupsEntityPtr> &groups) = 0;
    virtual bool GetAttributeGroups(qint64 cid, QMap<qint64, ATT_GROUP_INFO> &groups) = 0;
    virtual bool SaveCategory(const entity::VenderShopCategoryEntityPtr &cat, const AttributeValues &attributes,
                              const QList<entity::WareAttributeGroupsEntityPtr> &groups) = 0;
    // Takes the values as one flat list, where SaveCategory nests them under their attribute.
    virtual bool SaveCategoryLists(const entity::VenderShopCategoryEntityPtr &cat,
                                   const QList<entity::WareCategoryEntityPtr> &attributes,
                                   const QList<entity::WareCategoryAttributeEntityPtr> &values,
                                   const QList<entity::WareAttributeGroupsEntityPtr> &groups) = 0;
    virtual bool ClearAll() = 0;
    virtual bool GetSaleAttributes(qint64 cid, QList<QPair<qint64, QString>> &attributes) = 0;
    virtual bool GetValidAttValues(qint64 aid, QList<SKU_ATT_VALUE_TYPE> &values,
                                   QMap<qint64, SKU_ATT_VALUE_TYPE> &byVid) = 0;
    virtual bool GetAttValueName(qint64 vid, QString &name) = 0;
    virtual bool GetRequiredAttValues(qint64 cid, QList<qint64> &aids, QMap<qint64, QList<qint64>> &vids) = 0;
    // The map holds one vid for a name, so values of equal name cannot all appear in it.
    virtual bool GetAttValueNames(qint64 aid, QMap<QString, qint64> &names) = 0;
    virtual bool GetAttValueNameAndAid(qint64 vid, QString &name, qint64 &aid) = 0;
    virtual bool GetAttributeByName(QMap<qint64, QString> &features, const QString &name, qint64 cid) = 0;
};

} // namespace database
} // namespace ware
} // namespace Zentrova
