/*
 * Creates the six goods tables and adds the columns that an older ware_data table lacks.
 * CreateTables gives SchemaCreation both halves as callbacks: one creates what is missing and
 * reports whether tables existed, the other compares the stored version with the upgrade steps.
 */
#include "WarePlugin/Database/WareDbSchema.h"

#include "WarePlugin/Database/dml/SellerCatsDml.h"
#include "WarePlugin/Database/dml/WareDataDml.h"
#include "WarePlugin/Database/dml/WareExtDml.h"
#include "WarePlugin/Database/dml/WareImgDml.h"
#include "WarePlugin/Database/dml/WareRedDml.h"
#include "WarePlugin/Database/dml/WareSkuDml.h"
#include "WarePlugin/Database/SchemaCreation.h"
#include "common/utils/ZLog.h"
#include "database/ConfigTable.h"

namespace Zentrova {
namespace ware {
namespace database {

namespace {

// One upgrade step, applied to files whose version is below bound. A file at 1.8 skips the steps
// for 1.5 and 1.7 and runs those for 1.9 and 2.0, so it gains brand_id and upload_status.
struct WareUpgradeStep
{
    float bound;
    QStringList columns;
    const char *type;
};

// Each version added ware_data columns.
const WareUpgradeStep kWareUpgradeSteps[] = {
    {1.5f, {QStringLiteral("input_pids"), QStringLiteral("input_strs")}, "text"},
    {1.7f, {QStringLiteral("ad_content")}, "text"},
    {1.9f, {QStringLiteral("brand_id")}, "INTEGER DEFAULT 0"},
    {2.0f, {QStringLiteral("upload_status")}, "INTEGER DEFAULT -1"},
};

} // namespace

// Copies of a QSqlDatabase refer to the same connection, so the tables are created on the
// caller's.
WareDbSchema::WareDbSchema(const QSqlDatabase &db)
    : m_db(db)
{
}

bool WareDbSchema::CreateTables()
{
    return SchemaCreation::Run(
        m_db, [this](bool &existed) { return CreateMissingTables(existed); }, [this] { UpgradeSchema(); });
}

// The && chain stops at the first table that fails, and one existed flag passes through all the
// calls.
bool WareDbSchema::CreateMissingTables(bool &existed)
{
    return dml::WareDataDml(m_db).IsTableExist(existed, dml::WareDataDml::CreateSql())
           && dml::WareExtDml(m_db).IsTableExist(existed, dml::WareExtDml::CreateSql())
           && dml::WareSkuDml(m_db).IsTableExist(existed, dml::WareSkuDml::CreateSql())
           && dml::WareImgDml(m_db).IsTableExist(existed, dml::WareImgDml::CreateSql())
           && dml::SellerCatsDml(m_db).IsTableExist(existed, dml::SellerCatsDml::CreateSql())
           && dml::WareRedDml(m_db).IsTableExist(existed, dml::WareRedDml::CreateSql());
}

// The version is stored only when the last step, which always runs when any
// does, succeeded; otherwise the next start tries again.
void WareDbSchema::UpgradeSchema()
{
    Zentrova::database::ConfigTable config(m_db);
    const float version = config.Version();
    bool done = false;
    for (const WareUpgradeStep &step : kWareUpgradeSteps) {
        // A step whose bound equals the stored version is skipped, because its columns are already
        // there.
        if (!(step.bound > version))
            continue;
        QStringList statements;
        for (const QString &column : step.columns) {
            statements << QStringLiteral("ALTER table %1 add %2 %3 ")
                              .arg(QStringLiteral("ware_data"), column, QLatin1String(step.type));
            ZLOG_INFO("ware", statements.last());
        }
        done = SchemaCreation::RunBatch(m_db, statements);
    }
    // When no step applied, done is still false and the stored version is left alone.
    if (done)
        config.SetCurrentVersion();
}

} // namespace database
} // namespace ware
} // namespace Zentrova
