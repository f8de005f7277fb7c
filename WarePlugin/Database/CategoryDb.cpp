/*
 * Stores and reads goods categories, their attributes, attribute values and attribute groups. Most
 * methods go through WithTables, which opens the Category connection, builds the table objects for
 * that one call and passes the work's result back. Writes that touch several tables go through
 * InSavepoint, which adds a savepoint around the same path. Two reads run their own joins and fold
 * the joined rows into nested results. Methods report failure by returning false, including when
 * the connection cannot be opened.
 */
#include "WarePlugin/Database/CategoryDb.h"

#include "WarePlugin/Database/CategoryDbSchema.h"
#include "WarePlugin/Database/CategoryTables.h"
#include "WarePlugin/Database/WareDbConnection.h"
#include "common/utils/ZLog.h"
#include "database/dml/SqlSavepoint.h"

#include <QCoreApplication>
#include <QSqlQuery>

namespace Zentrova {
namespace ware {
namespace database {

using Zentrova::database::dml::SqlSavepoint;

namespace {

// The left join keeps an attribute that has no values; its value columns are then null, which the
// status test lets through. Sorting by aid ahead of the value columns keeps the rows of one
// attribute together, and GetAttributesWithValues relies on that.
const char *const kAttributesWithValues =
    "select a.aid, a.name, a.cid, a.status, a.input_type, a.is_req, a.group_id, a.index_id, b.vid, b.name, b.status, "
    "b.index_id from ware_category a left join ware_category_attribute b on a.aid=b.aid where a.cid=? and "
    "a.is_sale_prop=? and a.status=1 and (b.status=1 or b.status is null) order by a.group_id asc, a.index_id asc, "
    "a.aid asc,b.index_id asc, b.vid asc";

const char *const kRequiredAttValues =
    " select a.aid, b.vid  from ware_category a left join ware_category_attribute b on a.aid = b.aid where a.cid=? "
    "and a.is_req=? and a.is_sale_prop=? and a.input_type in(1,2) order by a.index_id asc, b.index_id asc";

// Binds the values to the question marks in list order, so their order must follow the SQL text. A
// failed prepare and a failed exec end in the same log entry, which holds the statement but not
// the values.
bool RunLogged(QSqlQuery &query, const char *sql, const QVariantList &values)
{
    if (query.prepare(QLatin1String(sql))) {
        for (const QVariant &value : values)
            query.addBindValue(value);
        if (query.exec())
            return true;
    }
    ZLOG_ERROR("ware", QLatin1String(sql) + QCoreApplication::translate("CategoryDb", "执行失败"));
    return false;
}

// Reads by position, matching columns 0 to 7 of kAttributesWithValues. Both joined tables have
// name, status and index_id, so positions tell them apart; a change to the select list must be
// repeated here and in ReadValue.
CATEGORY_ATT_ITEM ReadAttribute(const QSqlQuery &query)
{
    CATEGORY_ATT_ITEM item;
    item.aid = query.value(0).toLongLong();
    item.name = query.value(1).toString();
    item.cid = query.value(2).toLongLong();
    item.status = qint16(query.value(3).toInt());
    item.input_type = qint16(query.value(4).toInt());
    item.is_req = qint16(query.value(5).toInt());
    item.group_id = query.value(6).toInt();
    item.index_id = query.value(7).toLongLong();
    return item;
}

// Takes columns 8 to 11 of the same row. The aid comes from the caller because the query selects
// it only from the attribute side.
CATEGORY_ATT_VALUE ReadValue(const QSqlQuery &query, qint64 aid)
{
    CATEGORY_ATT_VALUE value;
    value.status = qint16(query.value(10).toInt());
    value.aid = aid;
    value.vid = query.value(8).toLongLong();
    value.index_id = query.value(11).toLongLong();
    value.name = query.value(9).toString();
    return value;
}

} // namespace

CategoryDb::CategoryDb(QObject *parent)
    : CategoryDbInterface(parent)
{
}

CategoryDb::~CategoryDb() = default;

bool CategoryDb::Open(QSqlDatabase &db) const
{
    return WareDbConnection::Open(QStringLiteral("Category"), db);
}

// The work does not run when the connection fails to open. The tables object lives only for this
// call, so the work must not keep references to it.
template <typename F>
bool CategoryDb::WithTables(F work) const
{
    QSqlDatabase db;
    if (!Open(db))
        return false;
    CategoryTables tables(db);
    return work(tables);
}

template <typename F>
bool CategoryDb::InSavepoint(F work) const
{
    return WithTables([&](CategoryTables &tables) {
        SqlSavepoint savepoint(tables.db);
        // The chain stops at the first false: without an active savepoint nothing is written, and
        // after failed work Release is not called, so the changes are not confirmed.
        return savepoint.IsActive() && work(tables) && savepoint.Release();
    });
}

bool CategoryDb::CreateTables()
{
    QSqlDatabase db;
    return Open(db) && CategoryDbSchema(db).CreateTables();
}

bool CategoryDb::ReplaceVenderCats(const QList<entity::VenderShopCategoryEntityPtr> &cats)
{
    return WithTables([&](CategoryTables &tables) { return tables.venderCats.ReplaceVenderCats(cats); });
}

bool CategoryDb::GetVenderCatsMap(QMap<qint64, entity::VenderShopCategoryEntityPtr> &cats)
{
    return WithTables([&](CategoryTables &tables) { return tables.venderCats.GetVenderCatsMap(cats); });
}

bool CategoryDb::GetVenderCats(QList<entity::VenderShopCategoryEntityPtr> &cats)
{
    return WithTables([&](CategoryTables &tables) { return tables.venderCats.GetVenderCats(cats); });
}

bool CategoryDb::SaveVenderCat(const entity::VenderShopCategoryEntityPtr &cat)
{
    return WithTables([&](CategoryTables &tables) { return tables.venderCats.Replace(cat.data()); });
}

bool CategoryDb::SaveCatAttributes(const QList<entity::WareCategoryEntityPtr> &attributes)
{
    return WithTables([&](CategoryTables &tables) { return tables.attributes.ReplaceList(attributes); });
}

bool CategoryDb::GetCatAttributes(qint64 cid, QList<entity::WareCategoryEntityPtr> &attributes)
{
    return WithTables([&](CategoryTables &tables) { return tables.attributes.GetCatAttributes(cid, attributes); });
}

bool CategoryDb::SaveAttValues(const QList<entity::WareCategoryAttributeEntityPtr> &values)
{
    return WithTables([&](CategoryTables &tables) { return tables.values.ReplaceList(values); });
}

bool CategoryDb::GetAttValues(qint64 aid, QList<entity::WareCategoryAttributeEntityPtr> &values)
{
    return WithTables([&](CategoryTables &tables) { return tables.values.GetAttValues(aid, values); });
}

// One item per ordinary valid attribute, with its valid values, appended.
bool CategoryDb::GetAttributesWithValues(qint64 cid, QList<CATEGORY_ATT_ITEM> &items)
{
    // Rejected before the database is opened; items stays untouched, as it does when the query
    // fails.
    if (cid <= 0)
        return false;
    return WithTables([&](CategoryTables &tables) {
        QSqlQuery query(tables.db);
        // The 0 is bound to is_sale_prop, which limits the result to attributes that are not sale
        // properties.
        if (!RunLogged(query, kAttributesWithValues, {cid, 0}))
            return false;
        CATEGORY_ATT_ITEM current;
        while (query.next()) {
            // A new aid closes the item being built and starts the next; -1 marks that none has
            // been started. Rows (5, 11), (5, 12) and (7, null) give item 5 with two values and
            // item 7 with none.
            if (query.value(0).toLongLong() != current.aid) {
                if (current.aid != -1)
                    items << current;
                current = ReadAttribute(query);
            }
            // A null vid from the left join converts to 0, so an attribute without values gets no
            // empty entry.
            if (query.value(8).toLongLong() > 0)
                current.values << ReadValue(query, current.aid);
        }
        // The loop appends an item only when the next one begins, so the last must be added here.
        // With no rows the aid is still -1 and nothing is added.
        if (current.aid != -1)
            items << current;
        return true;
    });
}

bool CategoryDb::SaveAttributeGroups(const QList<entity::WareAttributeGroupsEntityPtr> &groups)
{
    return WithTables([&](CategoryTables &tables) { return tables.groups.ReplaceEach(groups); });
}

bool CategoryDb::GetAttributeGroups(qint64 cid, QMap<qint64, ATT_GROUP_INFO> &groups)
{
    return WithTables([&](CategoryTables &tables) { return tables.groups.GetAttributeGroups(cid, groups); });
}

// One leaf category with its attributes, values and groups, all or nothing.
bool CategoryDb::SaveCategory(const entity::VenderShopCategoryEntityPtr &cat, const AttributeValues &attributes,
                              const QList<entity::WareAttributeGroupsEntityPtr> &groups)
{
    // Only a leaf is accepted: a null category or one flagged as parent is refused before anything
    // is written.
    if (!cat || cat->GetIsParent() != 0)
        return false;
    return InSavepoint([&](CategoryTables &tables) {
        // Empty groups or attributes are skipped and count as success, so a category can be saved
        // alone. The attribute rows are the keys of the map, their values follow in the loop
        // below.
        if (!tables.venderCats.Replace(cat.data()) || (!groups.isEmpty() && !tables.groups.ReplaceEach(groups))
            || (!attributes.isEmpty() && !tables.attributes.ReplaceList(attributes.keys())))
            return false;
        for (auto it = attributes.constBegin(); it != attributes.constEnd(); ++it) {
            if (!it.value().isEmpty() && !tables.values.ReplaceList(it.value()))
                return false;
        }
        return true;
    });
}

// Works like SaveCategory but takes the values as one flat list and does not test the parent flag,
// so parent categories can be stored this way too.
bool CategoryDb::SaveCategoryLists(const entity::VenderShopCategoryEntityPtr &cat,
                                   const QList<entity::WareCategoryEntityPtr> &attributes,
                                   const QList<entity::WareCategoryAttributeEntityPtr> &values,
                                   const QList<entity::WareAttributeGroupsEntityPtr> &groups)
{
    if (!cat)
        return false;
    return InSavepoint([&](CategoryTables &tables) {
        return tables.venderCats.Replace(cat.data())
               && (attributes.isEmpty() || tables.attributes.ReplaceList(attributes))
               && (values.isEmpty() || tables.values.ReplaceList(values))
               && (groups.isEmpty() || tables.groups.ReplaceEach(groups));
    });
}

// Empties the four tables under one savepoint, so a failed delete keeps the earlier ones from
// being confirmed on their own.
bool CategoryDb::ClearAll()
{
    return InSavepoint([&](CategoryTables &tables) {
        return tables.venderCats.Exec(QStringLiteral("DELETE FROM vender_shop_category"))
               && tables.attributes.Exec(QStringLiteral("DELETE FROM ware_category"))
               && tables.values.Exec(QStringLiteral("DELETE FROM ware_category_attribute"))
               && tables.groups.Exec(QStringLiteral("DELETE FROM ware_attribute_groups"));
    });
}

bool CategoryDb::GetSaleAttributes(qint64 cid, QList<QPair<qint64, QString>> &attributes)
{
    return WithTables([&](CategoryTables &tables) { return tables.attributes.GetSaleAttributes(cid, attributes); });
}

bool CategoryDb::GetValidAttValues(qint64 aid, QList<SKU_ATT_VALUE_TYPE> &values,
                                   QMap<qint64, SKU_ATT_VALUE_TYPE> &byVid)
{
    return WithTables([&](CategoryTables &tables) { return tables.values.GetValidAttValues(aid, values, byVid); });
}

bool CategoryDb::GetAttValueName(qint64 vid, QString &name)
{
    return WithTables([&](CategoryTables &tables) { return tables.values.GetAttValueName(vid, name); });
}

bool CategoryDb::GetRequiredAttValues(qint64 cid, QList<qint64> &aids, QMap<qint64, QList<qint64>> &vids)
{
    // Returns before the clearing below, so a bad cid leaves the caller's old results in place;
    // once the connection is open they are cleared even if the query then fails.
    if (cid <= 0)
        return false;
    return WithTables([&](CategoryTables &tables) {
        aids.clear();
        vids.clear();
        QSqlQuery query(tables.db);
        // Bound in order: the category, is_req 1 and is_sale_prop 0, meaning required attributes
        // that are not sale properties.
        if (!RunLogged(query, kRequiredAttValues, {cid, 1, 0}))
            return false;
        while (query.next()) {
            const qint64 aid = query.value(0).toLongLong();
            // The query sorts by index_id and not by aid, so attributes with equal index_id may
            // interleave; comparing with the previous row would not be enough. The list keeps the
            // order of first appearance.
            if (!aids.contains(aid))
                aids << aid;
            // An attribute without value rows still enters both results, with the single vid 0
            // that its null converts to.
            vids[aid] << query.value(1).toLongLong();
        }
        return true;
    });
}

bool CategoryDb::GetAttValueNames(qint64 aid, QMap<QString, qint64> &names)
{
    return WithTables([&](CategoryTables &tables) { return tables.values.GetAttValueNames(aid, names); });
}

bool CategoryDb::GetAttValueNameAndAid(qint64 vid, QString &name, qint64 &aid)
{
    return WithTables([&](CategoryTables &tables) { return tables.values.GetAttValueNameAndAid(vid, name, aid); });
}

bool CategoryDb::GetAttributeByName(QMap<qint64, QString> &features, const QString &name, qint64 cid)
{
    return WithTables([&](CategoryTables &tables) { return tables.attributes.GetAttributeByName(features, name, cid); });
}

} // namespace database
} // namespace ware
} // namespace Zentrova
