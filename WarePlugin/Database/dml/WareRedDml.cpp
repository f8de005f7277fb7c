/*
 * Ties the synccomment table to its entity and supplies the SQL that creates it, leaving row
 * access to the base class.
 */
#include "WarePlugin/Database/dml/WareRedDml.h"

namespace Zentrova {
namespace ware {
namespace database {
namespace dml {

WareRedDml::WareRedDml(const QSqlDatabase &db)
    : DMLImpl(db)
{
}

WareRedDml::~WareRedDml() = default;

QString WareRedDml::TableName() const
{
    return QStringLiteral("synccomment");
}

QString WareRedDml::CreateSql()
{
    // There is one row per new_skuid, while several rows may share an ori_skuid.
    return QStringLiteral(
        "CREATE TABLE IF NOT EXISTS synccomment(new_skuid INTEGER PRIMARY KEY UNIQUE,ori_skuid INTEGER"
        ",last_req_date INTEGER(8)"
        ",create_date INTEGER(8));CREATE INDEX sync_comm_index ON synccomment(new_skuid);");
}

} // namespace dml
} // namespace database
} // namespace ware
} // namespace Zentrova
