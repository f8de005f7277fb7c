/*
 * Creates the four category tables and brings an older file up to version 1.6, both handed to
 * SchemaCreation::Run as callbacks. The version in ConfigTable decides whether the upgrade has
 * work to do.
 */
#include "WarePlugin/Database/CategoryDbSchema.h"

#include "WarePlugin/Database/dml/VenderShopCategoryDml.h"
#include "WarePlugin/Database/dml/WareAttributeGroupsDml.h"
#include "WarePlugin/Database/dml/WareCategoryAttributeDml.h"
#include "WarePlugin/Database/dml/WareCategoryDml.h"
#include "WarePlugin/Database/SchemaCreation.h"
#include "common/utils/ZLog.h"
#include "database/ConfigTable.h"

namespace Zentrova {
namespace ware {
namespace database {

CategoryDbSchema::CategoryDbSchema(const QSqlDatabase &db)
    : m_db(db)
{
}

bool CategoryDbSchema::CreateTables()
{
    return SchemaCreation::Run(
        m_db, [this](bool &existed) { return CreateMissingTables(existed); }, [this] { UpdateCategoryDb(); });
}

bool CategoryDbSchema::CreateMissingTables(bool &existed)
{
    // The chain stops at the first table that fails, and all the calls report into the same
    // existed flag.
    return dml::WareCategoryDml(m_db).IsTableExist(existed, dml::WareCategoryDml::CreateSql())
           && dml::WareCategoryAttributeDml(m_db).IsTableExist(existed, dml::WareCategoryAttributeDml::CreateSql())
           && dml::WareAttributeGroupsDml(m_db).IsTableExist(existed, dml::WareAttributeGroupsDml::CreateSql())
           && dml::VenderShopCategoryDml(m_db).IsTableExist(existed, dml::VenderShopCategoryDml::CreateSql());
}

// A failed step keeps the old version, so the next start tries again.
void CategoryDbSchema::UpdateCategoryDb()
{
    Zentrova::database::ConfigTable config(m_db);
    // A file at 1.5 gets the column and then the new version number; one at 1.7 skips both.
    if (config.Version() < 1.6f && UpdateDBTo1_6())
        config.SetCurrentVersion();
}

bool CategoryDbSchema::UpdateDBTo1_6()
{
    // Gives "ALTER table ware_category add features text ". SQLite rejects a second add of the
    // same column, so this must stay behind the version check.
    const QStringList statements{QStringLiteral("ALTER table %1 add %2 %3 ")
                                     .arg(QStringLiteral("ware_category"), QStringLiteral("features"),
                                          QStringLiteral("text"))};
    ZLOG_INFO("ware", statements.first());
    return SchemaCreation::RunBatch(m_db, statements);
}

} // namespace database
} // namespace ware
} // namespace Zentrova
