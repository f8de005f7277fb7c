/*
 * Looks up the values that category attributes can take, either all values of one attribute (aid)
 * or a single value by its vid. The reads by aid fill lists or maps for the caller, while the
 * reads by vid yield a name. They differ in what they do to their outputs on failure or when no
 * row matches, so they are not interchangeable.
 */
#include "WarePlugin/Database/dml/WareCategoryAttributeDml.h"

#include "common/utils/ZLog.h"

namespace Zentrova {
namespace ware {
namespace database {
namespace dml {

WareCategoryAttributeDml::WareCategoryAttributeDml(const QSqlDatabase &db)
    : DMLImpl(db)
{
}

WareCategoryAttributeDml::~WareCategoryAttributeDml() = default;

QString WareCategoryAttributeDml::TableName() const
{
    return QStringLiteral("ware_category_attribute");
}

QString WareCategoryAttributeDml::CreateSql()
{
    // A value is identified by aid and vid together; the same vid may occur under several
    // attributes.
    return QStringLiteral(
        "CREATE TABLE IF NOT EXISTS ware_category_attribute(aid INTEGER ,vid INTEGER,name TEXT"
        ",status INTEGER,index_id INTEGER,features TEXT,primary key(aid"
        ",vid));CREATE INDEX warecategoryattribute_aid_index ON ware_category_attribute (aid);");
}

bool WareCategoryAttributeDml::GetAttValues(qint64 aid, QList<entity::WareCategoryAttributeEntityPtr> &values)
{
    // The rows go into a local list first, because a failed Select must not disturb what the
    // caller already holds.
    bool ok = false;
    const QList<entity::WareCategoryAttributeEntityPtr> read =
        Select(QStringLiteral("select aid, vid, name, status, index_id from ware_category_attribute where aid=?"), {aid},
               &ok);
    if (ok)
        values = read;
    return ok;
}

bool WareCategoryAttributeDml::GetValidAttValues(qint64 aid, QList<SKU_ATT_VALUE_TYPE> &values,
                                                 QMap<qint64, SKU_ATT_VALUE_TYPE> &byVid)
{
    QSqlQuery query = CreateQuery();
    if (!Run(query,
             QStringLiteral("SELECT aid,vid,name,features FROM ware_category_attribute WHERE aid=? and  status=1 "
                            "ORDER BY index_id"),
             {aid})) {
        ZLOG_ERROR("ware", query.lastError().text());
        return false;
    }
    while (query.next()) {
        SKU_ATT_VALUE_TYPE value;
        value.aid = aid;
        value.vid = query.value(1).toLongLong();
        value.name = query.value(2).toString();
        const QString features = query.value(3).toString();
        // Features count as a colour only when they start with '#': "#FF0000" is copied to color,
        // while any other text leaves color as the type initialises it.
        if (features.startsWith(QLatin1Char('#')))
            value.color = features;
        values << value;
        // The list keeps the index_id order and the map sorts by vid. An entry from an earlier
        // call with the same vid is replaced here, while the list gains a second one.
        byVid.insert(value.vid, value);
    }
    return true;
}

bool WareCategoryAttributeDml::GetAttValueName(qint64 vid, QString &name)
{
    // The vid alone is not the table's key and no order is asked for, so which attribute's row
    // supplies the name is not fixed.
    return ReadFirstText(QStringLiteral("SELECT name FROM ware_category_attribute WHERE vid=?"), {vid}, name);
}

bool WareCategoryAttributeDml::GetAttValueNames(qint64 aid, QMap<QString, qint64> &names)
{
    names.clear();
    QSqlQuery query = CreateQuery();
    if (!Run(query, QStringLiteral("SELECT name, vid FROM ware_category_attribute WHERE aid=?"), {aid}))
        return false;
    // When two values of the attribute share a name, the row read last wins.
    while (query.next())
        names.insert(query.value(0).toString(), query.value(1).toLongLong());
    return true;
}

bool WareCategoryAttributeDml::GetAttValueNameAndAid(qint64 vid, QString &name, qint64 &aid)
{
    QSqlQuery query = CreateQuery();
    // Both outputs are written after this check, so a failed query and a missing row alike leave
    // them untouched.
    if (!Run(query, QStringLiteral("SELECT name, aid FROM ware_category_attribute WHERE vid=?"), {vid})
        || !query.next())
        return false;
    name = query.value(0).toString();
    aid = query.value(1).toLongLong();
    return true;
}

} // namespace dml
} // namespace database
} // namespace ware
} // namespace Zentrova
