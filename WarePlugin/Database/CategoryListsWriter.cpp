/*
 * Writes one category after another through statements that Open prepares once on the calling
 * thread's connection. Open has to succeed first; Save then wraps the category row, its
 * attributes, values and groups in a savepoint and stops at the first failed row. Values arrive as
 * one flat vector of columns, which WriteValues cuts into blocks of rows.
 */
#include "WarePlugin/Database/CategoryListsWriter.h"

#include "WarePlugin/Database/CategoryTables.h"
#include "WarePlugin/Database/WareDbConnection.h"
#include "database/dml/SqlSavepoint.h"

namespace Zentrova {
namespace ware {
namespace database {

using Zentrova::database::dml::SqlSavepoint;

namespace {

// Values stored by one statement: each statement has its own start and end
// in SQLite and Qt, while its rows bind and insert as they would alone.
const int kValueBlockRows = 32;

} // namespace

CategoryListsWriter::CategoryListsWriter() = default;

CategoryListsWriter::~CategoryListsWriter() = default;

bool CategoryListsWriter::BeginTransaction(QSqlDatabase &db)
{
    // Taken when the transaction begins; kept on disk the store is only slower.
    QSqlQuery(db).exec(QStringLiteral("PRAGMA temp_store = MEMORY"));
    return db.transaction();
}

bool CategoryListsWriter::Open()
{
    if (!WareDbConnection::Open(QStringLiteral("Category"), m_db))
        return false;
    m_tables.reset(new CategoryTables(m_db));
    // A default-constructed query belongs to no open connection here, so each one is made anew on
    // m_db before it is prepared.
    m_category = QSqlQuery(m_db);
    m_attributes = QSqlQuery(m_db);
    m_values = QSqlQuery(m_db);
    m_valueBlock = QSqlQuery(m_db);
    m_groups = QSqlQuery(m_db);
    // The column lists are read once here and reused for each row that Save writes.
    m_categoryColumns = m_tables->venderCats.RowProperties();
    m_attributeColumns = m_tables->attributes.RowProperties();
    m_groupColumns = m_tables->groups.RowProperties();
    m_valueColumns = m_tables->values.RowProperties().size();
    if (m_tables->venderCats.PrepareRowReplace(m_category) && m_tables->attributes.PrepareRowReplace(m_attributes)
        && m_tables->values.PrepareRowReplace(m_values)
        && m_tables->values.PrepareRowReplace(m_valueBlock, kValueBlockRows)
        && m_tables->groups.PrepareRowReplace(m_groups))
        return true;
    // Save takes a null m_tables as not open, so a half-prepared set of statements is not used.
    m_tables.reset();
    return false;
}

bool CategoryListsWriter::Save(const entity::VenderShopCategoryEntityPtr &cat,
                               const QList<entity::WareCategoryEntityPtr> &attributes,
                               const QVector<QVariant> &values,
                               const QList<entity::WareAttributeGroupsEntityPtr> &groups)
{
    if (!m_tables || !cat)
        return false;
    SqlSavepoint savepoint(m_db);
    // Release is reached only after each row is written; on a failure the savepoint goes out of
    // scope unreleased.
    return savepoint.IsActive() && WriteLists(cat, attributes, values, groups) && savepoint.Release();
}

// The category as Replace stores it, the attributes and values as
// ReplaceList, the groups as ReplaceEach.
bool CategoryListsWriter::WriteLists(const entity::VenderShopCategoryEntityPtr &cat,
                                     const QList<entity::WareCategoryEntityPtr> &attributes,
                                     const QVector<QVariant> &values,
                                     const QList<entity::WareAttributeGroupsEntityPtr> &groups)
{
    if (!m_tables->venderCats.ExecRowReplace(m_category, m_categoryColumns, cat.data(), true))
        return false;
    for (const entity::WareCategoryEntityPtr &attribute : attributes) {
        if (!m_tables->attributes.ExecRowReplace(m_attributes, m_attributeColumns, attribute.data(), false))
            return false;
    }
    if (!WriteValues(values))
        return false;
    for (const entity::WareAttributeGroupsEntityPtr &group : groups) {
        if (!m_tables->groups.ExecRowReplace(m_groups, m_groupColumns, group.data(), true))
            return false;
    }
    return true;
}

// With 70 rows, two blocks of 32 go through m_valueBlock and the last 6 go one by one through
// m_values. An empty vector writes nothing and succeeds.
bool CategoryListsWriter::WriteValues(const QVector<QVariant> &values)
{
    const int columns = m_valueColumns;
    // The zero test must come first, as it guards the division. A size that is no multiple of the
    // column count would shift values into wrong columns.
    if (columns == 0 || values.size() % columns != 0)
        return false;
    const int block = columns * kValueBlockRows;
    int from = 0;
    for (; values.size() - from >= block; from += block) {
        if (!m_tables->values.ExecRowReplace(m_valueBlock, values.constData() + from, block))
            return false;
    }
    // The block statement has places for exactly kValueBlockRows rows, so a shorter remainder
    // needs the single-row statement.
    for (; from < values.size(); from += columns) {
        if (!m_tables->values.ExecRowReplace(m_values, values.constData() + from, columns))
            return false;
    }
    return true;
}

} // namespace database
} // namespace ware
} // namespace Zentrova
