/*
 * Stores text values under a pair of section and field and looks them up again. The UNIQUE pair in
 * the table is what SetItem relies on to overwrite and QueryItem to expect a single row. Failed
 * statements are logged and reported as false.
 */
#include "database/dml/SettingItemDml.h"

namespace Zentrova {
namespace database {
namespace dml {

SettingItemDml::SettingItemDml(const QSqlDatabase &db)
    : DMLImpl(db)
{
}

SettingItemDml::~SettingItemDml() = default;

QString SettingItemDml::TableName() const
{
    return QStringLiteral("settings");
}

QString SettingItemDml::CreateSql()
{
    // Names compare by exact case under SQLite's default collation, so "Proxy" and "proxy" are two
    // different fields.
    return QStringLiteral("CREATE TABLE IF NOT EXISTS settings(section\t\tTEXT\t,field\t\t\tTEXT\t,value\t\t\tTEXT\t,"
                          "UNIQUE (section, field))");
}

bool SettingItemDml::SetItem(const QString &section, const QString &field, const QString &value)
{
    QSqlQuery query = CreateQuery();
    // Replace acts on the UNIQUE pair: a second save of the same section and field takes the place
    // of the first row. Without that constraint each save would add another one.
    bool ok = Prepare(query, QStringLiteral("insert or replace into settings (section, field, value) values(?,?,?)"));
    if (ok) {
        query.addBindValue(section);
        query.addBindValue(field);
        query.addBindValue(value);
        ok = ExecNonQuery(query);
    }
    // A failed prepare and a failed run both end here, with the error read from the query that met
    // it.
    if (!ok)
        ZLOG_ERROR("trade", QCoreApplication::translate("SettingItemDml", "语句 执行失败:%1")
                                .arg(query.lastError().text()));
    return ok;
}

bool SettingItemDml::QueryItem(const QString &section, const QString &field, QString &value)
{
    QSqlQuery query = CreateQuery();
    if (!Run(query, QStringLiteral("SELECT value FROM settings WHERE section=? and field=?"), {section, field})) {
        ZLOG_ERROR("trade", QCoreApplication::translate("SettingItemDml", "语句%1 执行失败,%2")
                                .arg(query.lastQuery(), query.lastError().text()));
        return false;
    }
    // A missing pair also returns false, but without a log entry. In both false cases value is
    // left untouched, so a default the caller put there survives.
    if (!query.next())
        return false;
    value = query.value(0).toString();
    return true;
}

} // namespace dml
} // namespace database
} // namespace Zentrova
