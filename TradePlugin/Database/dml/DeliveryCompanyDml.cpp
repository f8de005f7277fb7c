/*
 * Holds the platform's list of logistics companies, replaced as a whole and read back in full or
 * without those the merchant has chosen. The second reading looks into company_custom, so both
 * tables must be in the same database.
 */
#include "TradePlugin/Database/dml/DeliveryCompanyDml.h"

#include "common/utils/ZLog.h"

#include <QCoreApplication>

namespace Zentrova {
namespace database {
namespace dml {

using utils::entity::DeliveryCompanyEntityPtr;

DeliveryCompanyDml::DeliveryCompanyDml(const QSqlDatabase &db)
    : DMLImpl(db)
{
}

DeliveryCompanyDml::~DeliveryCompanyDml() = default;

QString DeliveryCompanyDml::TableName() const
{
    return QStringLiteral("delivery_company");
}

QString DeliveryCompanyDml::CreateSql()
{
    return QStringLiteral(
        "CREATE TABLE IF NOT EXISTS delivery_company(id INTEGER PRIMARY KEY UNIQUE,name TEXT,description TEXT"
        ",sort TEXT,remark TEXT);"
        "CREATE INDEX deliverycompany_id_index ON delivery_company (id)");
}

bool DeliveryCompanyDml::ReplaceAll(const QList<DeliveryCompanyEntityPtr> &companies)
{
    SqlSavepoint savepoint(Database());
    // The delete has already run when ReplaceList refuses an empty list; the stored rows come back
    // because the savepoint is not released.
    if (savepoint.IsActive() && Exec(QStringLiteral("DELETE FROM delivery_company")) && ReplaceList(companies)
        && savepoint.Release())
        return true;
    ZLOG_ERROR("trade", QCoreApplication::translate("DeliveryCompanyDml", "增加物流公司失败：执行数据库操作失败！"));
    return false;
}

bool DeliveryCompanyDml::LoadAll(QList<DeliveryCompanyEntityPtr> &companies)
{
    bool ok = false;
    // Select reports through ok, and companies is overwritten either way.
    companies = Select(QStringLiteral("SELECT id, name, description FROM delivery_company"), {}, &ok);
    return ok;
}

bool DeliveryCompanyDml::LoadUnused(QList<DeliveryCompanyEntityPtr> &companies)
{
    bool ok = false;
    // With 1, 2 and 3 stored and 2 chosen, this gives 1 and 3. NOT IN would match nothing if the
    // inner list held a NULL, which logistics_id, an integer primary key, cannot be.
    companies = Select(QStringLiteral("SELECT id, name, description FROM delivery_company WHERE id NOT IN "
                                      "(SELECT logistics_id FROM company_custom)"),
                       {}, &ok);
    return ok;
}

} // namespace dml
} // namespace database
} // namespace Zentrova
