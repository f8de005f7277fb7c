/*
 * Creates the order tables in a database file and brings older files up to the current columns.
 * InitTables makes CONFIG first, then the missing tables and indexes in one savepoint. After that
 * a file that had tables goes through Upgrade, while a new one only gets its version written.
 * Upgrade compares the stored version with the list in Steps, and RunStep adds the columns that
 * HasColumn does not find.
 */
#include "TradePlugin/Database/TradeSchema.h"

#include "TradePlugin/Database/dml/CompanyCustomDml.h"
#include "TradePlugin/Database/dml/CouponDetailDml.h"
#include "TradePlugin/Database/dml/DeliveryCompanyDml.h"
#include "TradePlugin/Database/dml/OrderDataDml.h"
#include "TradePlugin/Database/dml/OrderDownloadDml.h"
#include "TradePlugin/Database/dml/OrderItemDml.h"
#include "common/utils/ZLog.h"
#include "database/ConfigTable.h"
#include "database/dml/SqlSavepoint.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>

namespace Zentrova {
namespace database {

namespace {

// Each table class brings its own CREATE text; existed travels back to InitTables, which chooses
// between the upgrade and a fresh version by it.
template <typename Table>
bool EnsureTable(const QSqlDatabase &db, bool &existed)
{
    Table table(db);
    return table.IsTableExist(existed, Table::CreateSql());
}

} // namespace

TradeSchema::TradeSchema(const QSqlDatabase &db)
    : m_db(db)
{
}

// Goes together with the last entry of Steps. A step added for 2.3 while this still says 2.2 would
// be due again at every start, because 2.2 is what gets written back. A new column also belongs in
// the table's CREATE text, since new files take this version without running any step.
QString TradeSchema::CurrentVersion()
{
    return QStringLiteral("2.2");
}

QString TradeSchema::UserDataCreateSql()
{
    return QStringLiteral("CREATE TABLE IF NOT EXISTS user_data(section TEXT PRIMARY KEY UNIQUE,value TEXT);");
}

bool TradeSchema::InitTables()
{
    // CONFIG has to be there before the rest: both ends of this method use it, Upgrade to read the
    // version and SetValue to write it.
    ConfigTable config(m_db);
    if (!config.Create())
        return false;
    bool existed = false;
    if (!CreateMissingTables(existed))
        return false;
    if (existed)
        return Upgrade();
    return config.SetValue(ConfigTable::VersionKey(), CurrentVersion());
}

// The order_id indexes came after the first files; they are made here too.
bool TradeSchema::CreateMissingTables(bool &existed)
{
    dml::SqlSavepoint savepoint(m_db);
    QSqlQuery query(m_db);
    // Release comes last in the chain, so a failure anywhere before it leaves the savepoint
    // unreleased and none of the tables or indexes stay.
    return savepoint.IsActive() && EnsureTable<dml::OrderDataDml>(m_db, existed)
           && EnsureTable<dml::OrderItemDml>(m_db, existed) && EnsureTable<dml::CouponDetailDml>(m_db, existed)
           && EnsureTable<dml::CompanyCustomDml>(m_db, existed)
           && EnsureTable<dml::DeliveryCompanyDml>(m_db, existed)
           && EnsureTable<dml::OrderDownloadDml>(m_db, existed)
           && query.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS orderitem_orderid_index ON order_item (order_id)"))
           && query.exec(
               QStringLiteral("CREATE INDEX IF NOT EXISTS coupondetail_orderid_index ON coupon_detail (order_id)"))
           && savepoint.Release();
}

// Oldest first; a step applies to files whose version is less than its first number. Columns with
// a DEFAULT give the rows already stored that value, the others leave them NULL.
QList<TradeSchema::Step> TradeSchema::Steps()
{
    return {{1.0f,
             {{"order_data", "order_seller_price", "NUMERIC"},
              {"order_data", "province", "TEXT"},
              {"order_data", "county", "TEXT"},
              {"order_item", "product_no", "TEXT"},
              {"order_data", "awb_print_state", "INTEGER(1) DEFAULT 0"},
              {"order_data", "pickUpSign_type", "INTEGER"},
              {"order_data", "seller_remark", "TEXT"}}},
            // 1.1 made CONFIG, which InitTables makes first.
            {1.1f, {}},
            {1.2f, {{"order_data", "orderLevel_Type", "integer"}}},
            {1.3f, {{"company_custom", "agree_flag", "integer(1)"}, {"order_item", "outer_sku_id", "text(50)"}}},
            {1.4f, {{"order_data", "freight_price", "NUMERIC"}}},
            {1.5f, {{"order_item", "attributes", "TEXT"}}},
            {1.6f, {{"company_custom", "is_cod", "integer(1)"}}},
            {1.8f, {{"order_data", "userSign_type", "INTEGER"}, {"order_data", "pin", "TEXT"}}},
            {1.9f, {{"order_data", "order_type", "INTEGER"}}},
            {2.0f,
             {{"order_data", "guaranteeValue", "INTEGER(1) DEFAULT 0"},
              {"order_data", "guaranteeValueAmount", "NUMERIC DEFAULT 0.00"}}},
            {2.1f, {{"order_data", "store_order", "TEXT"}}},
            {2.2f, {{"company_custom", "description", "TEXT"}, {"company_custom", "is_default", "INTEGER(1) DEFAULT 0"}}}};
}

// Every due step in order; the first refused one stops the upgrade and
// leaves the version as it was.
bool TradeSchema::Upgrade()
{
    ConfigTable config(m_db);
    const float version = config.Version();
    bool due = false;
    // A file at 1.7 skips the steps up to 1.6 and runs 1.8, 1.9, 2.0, 2.1 and 2.2. Each step has
    // its own savepoint, so those finished before a failure are not undone by it.
    for (const Step &step : Steps()) {
        if (!(version < step.below))
            continue;
        due = true;
        if (!RunStep(step))
            return false;
    }
    // With no step due the version is not written again.
    return !due || config.SetValue(ConfigTable::VersionKey(), CurrentVersion());
}

bool TradeSchema::RunStep(const Step &step)
{
    dml::SqlSavepoint savepoint(m_db);
    if (!savepoint.IsActive())
        return false;
    for (const Column &column : step.columns) {
        // Lets a step run again on a file that already has some of its columns, where SQLite would
        // refuse a duplicate column and stop the upgrade.
        if (HasColumn(QLatin1String(column.table), QLatin1String(column.name)))
            continue;
        const QString sql = QStringLiteral("ALTER table %1 add %2 %3 ")
                                .arg(QLatin1String(column.table), QLatin1String(column.name),
                                     QLatin1String(column.type));
        ZLOG_DEBUG("trade", sql);
        QSqlQuery query(m_db);
        if (!query.exec(sql)) {
            ZLOG_ERROR("trade", QCoreApplication::translate("TradeSchema", "执行SQL:%1 失败,%2")
                                    .arg(sql, query.lastError().text()));
            return false;
        }
    }
    return savepoint.Release();
}

// Column names compare without regard to case, as SQLite's do.
bool TradeSchema::HasColumn(const QString &table, const QString &column)
{
    QSqlQuery query(m_db);
    if (!query.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table)))
        return false;
    while (query.next()) {
        if (query.value(1).toString().compare(column, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace database
} // namespace Zentrova
