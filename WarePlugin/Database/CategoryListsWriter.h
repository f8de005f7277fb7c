#pragma once

#include "WarePlugin/Database/entity/VenderShopCategoryEntity.h"
#include "WarePlugin/Database/entity/WareAttributeGroupsEntity.h"
#include "WarePlugin/Database/entity/WareCategoryEntity.h"

#include <QList>
#include <QMetaProperty>
#include <QScopedPointer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <QVector>

namespace Zentrova {
namespace ware {
namespace database {

class CategoryTables;

// Stores categories with their lists one after the other, each in a
// savepoint as CategoryDb::SaveCategoryLists does, on the calling thread's
// connection with every statement prepared once: a full download stores
// thousands of categories. The attribute values come as rows of stored
// values (CategoryValueRows).
class CategoryListsWriter
{
public:
    CategoryListsWriter();
    ~CategoryListsWriter();

    // Begins on db the transaction that a whole download is stored in. The
    // savepoints inside it keep the pages they change in memory: in a file
    // that came to hundreds of megabytes written per full download.
    static bool BeginTransaction(QSqlDatabase &db);

    // The connection and the statements; Save fails without them.
    bool Open();

    // The category and its lists in one savepoint, all or nothing; values
    // are rows of CategoryValueRows.
    bool Save(const entity::VenderShopCategoryEntityPtr &cat, const QList<entity::WareCategoryEntityPtr> &attributes,
              const QVector<QVariant> &values, const QList<entity::WareAttributeGroupsEntityPtr> &groups);

private:
    CategoryListsWriter(const CategoryListsWriter &) = delete;
    CategoryListsWriter &operator=(const CategoryListsWriter &) = delete;

    bool WriteLists(const entity::VenderShopCategoryEntityPtr &cat,
                    const QList<entity::WareCategoryEntityPtr> &attributes, const QVector<QVariant> &values,
                    const QList<entity::WareAttributeGroupsEntityPtr> &groups);
    bool WriteValues(const QVector<QVariant> &values);

    QSqlDatabase m_db;
    QScopedPointer<CategoryTables> m_tables;
    QSqlQuery m_category;
    QSqlQuery m_attributes;
    QSqlQuery m_values;
    QSqlQuery m_valueBlock;
    QSqlQuery m_groups;
    QList<QMetaProperty> m_categoryColumns;
    QList<QMetaProperty> m_attributeColumns;
    QList<QMetaProperty> m_groupColumns;
    int m_valueColumns = 0;
};

} // namespace database
} // namespace ware
} // namespace Zentrova
