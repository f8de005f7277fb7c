/*
 * Keeps the merchant's chosen logistics companies and the one marked as default. Changes that take
 * several statements run in a savepoint and count only once it is released. The default mark is a
 * column of the company's own row, so replacing the list has to read it first and set it again
 * afterwards.
 */
#include "TradePlugin/Database/dml/CompanyCustomDml.h"

#include "common/utils/ZLog.h"

#include <QCoreApplication>

#include <limits>

namespace Zentrova {
namespace database {
namespace dml {

using utils::entity::CompanyCustomEntityPtr;
using utils::entity::DeliveryCompanyEntityPtr;

CompanyCustomDml::CompanyCustomDml(const QSqlDatabase &db)
    : DMLImpl(db)
{
    // Keeps the mark out of the rows written from entities; a newly inserted row gets 0 from the
    // column's DEFAULT.
    ExcludedProperties() << QStringLiteral("is_default");
}

CompanyCustomDml::~CompanyCustomDml() = default;

QString CompanyCustomDml::TableName() const
{
    return QStringLiteral("company_custom");
}

// The index has no IF NOT EXISTS, so this text is for a file without the table; on a second run
// its second statement would fail.
QString CompanyCustomDml::CreateSql()
{
    return QStringLiteral(
        "CREATE TABLE IF NOT EXISTS company_custom(logistics_id INTEGER PRIMARY KEY UNIQUE,logistics_name TEXT"
        ",logistics_remark TEXT,sequence INTEGER,agree_flag INTEGER(1),is_cod INTEGER(1),description TEXT"
        ",is_default INTEGER(1) DEFAULT 0);"
        "CREATE INDEX companycustom_id_index ON company_custom (logistics_id)");
}

bool CompanyCustomDml::ReplaceAll(const QList<CompanyCustomEntityPtr> &companies)
{
    SqlSavepoint savepoint(Database());
    if (savepoint.IsActive() && ReplaceKeepingDefault(companies) && savepoint.Release())
        return true;
    ZLOG_ERROR("trade", QCoreApplication::translate("CompanyCustomDml", "增加物流公司失败：执行数据库操作失败！"));
    return false;
}

bool CompanyCustomDml::ReplaceKeepingDefault(const QList<CompanyCustomEntityPtr> &companies)
{
    // The lowest int stands for no default, so that an id of 0 or -1 could still be one.
    const int none = std::numeric_limits<int>::min();
    int defaultId = none;
    // A write first: it waits for another connection's write, where a
    // transaction that has read already fails at once.
    return Exec(QStringLiteral("DELETE FROM company_custom WHERE is_default!=1")) && GetDefaultId(defaultId)
           && Exec(QStringLiteral("DELETE FROM company_custom")) && ReplaceList(companies)
           && (defaultId == none
               || Exec(QStringLiteral("UPDATE company_custom SET is_default=1 WHERE logistics_id=?"), {defaultId}));
}

bool CompanyCustomDml::LoadAll(QList<CompanyCustomEntityPtr> &companies)
{
    bool ok = false;
    // The caller's list is overwritten even when the query fails.
    companies = Select(QStringLiteral("SELECT logistics_id, logistics_name, agree_flag, logistics_remark, sequence, "
                                      "is_cod, description, is_default FROM company_custom"),
                       {}, &ok);
    return ok;
}

bool CompanyCustomDml::SetDefault(int logisticsId)
{
    // Between the two updates the old and the new default are both marked; the savepoint keeps
    // that state from lasting if the second one fails.
    SqlSavepoint savepoint(Database());
    if (savepoint.IsActive()
        && Exec(QStringLiteral("UPDATE company_custom SET is_default=? WHERE logistics_id=?"), {1, logisticsId})
        && Exec(QStringLiteral("UPDATE company_custom SET is_default=? WHERE logistics_id!=?"), {0, logisticsId})
        && savepoint.Release())
        return true;
    ZLOG_ERROR("trade", QCoreApplication::translate("CompanyCustomDml", "设置默认物流公司失败：执行数据库操作失败！"));
    return false;
}

bool CompanyCustomDml::GetDefaultId(int &logisticsId)
{
    QSqlQuery query = CreateQuery();
    if (!Run(query, QStringLiteral("SELECT logistics_id FROM company_custom WHERE is_default=1"), {}))
        return false;
    // Without a default the argument keeps its value, so the caller presets it, as
    // ReplaceKeepingDefault does.
    if (query.next())
        logisticsId = query.value(0).toInt();
    return true;
}

// Deleting the default company takes the mark with it; no other company moves up.
bool CompanyCustomDml::Delete(int logisticsId)
{
    return Exec(QStringLiteral("DELETE FROM company_custom WHERE logistics_id=?"), {logisticsId});
}

bool CompanyCustomDml::UpdateDescriptions(const QList<DeliveryCompanyEntityPtr> &companies)
{
    SqlSavepoint savepoint(Database());
    bool ok = savepoint.IsActive() && !companies.isEmpty();
    // A null entry ends the loop like a failed update, and the descriptions already written are
    // not kept.
    for (int i = 0; ok && i < companies.size(); ++i)
        ok = companies.at(i)
             && Exec(QStringLiteral("UPDATE company_custom SET description=? WHERE logistics_id=?"),
                     {companies.at(i)->GetDescription(), companies.at(i)->GetId()});
    if (ok && savepoint.Release())
        return true;
    ZLOG_ERROR("trade", QCoreApplication::translate("CompanyCustomDml", "更新物流公司描述失败：执行数据库操作失败！"));
    return false;
}

} // namespace dml
} // namespace database
} // namespace Zentrova
