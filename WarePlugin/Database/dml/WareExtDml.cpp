/*
 * Reads and updates the packing list and service texts of an item in ware_ext, and deletes its
 * row. All methods address the row by client_id, the table's key. The setters use UPDATE, so a row
 * for the item must already exist for a text to be stored.
 */
#include "WarePlugin/Database/dml/WareExtDml.h"

namespace Zentrova {
namespace ware {
namespace database {
namespace dml {

WareExtDml::WareExtDml(const QSqlDatabase &db)
    : DMLImpl(db)
{
}

WareExtDml::~WareExtDml() = default;

QString WareExtDml::TableName() const
{
    return QStringLiteral("ware_ext");
}

QString WareExtDml::CreateSql()
{
    return QStringLiteral(
        "CREATE TABLE IF NOT EXISTS ware_ext(client_id TEXT PRIMARY KEY,ware_id INTEGER,producter TEXT"
        ",wrap TEXT,pack_listing TEXT"
        ",service TEXT);CREATE INDEX wareext_wareid_index ON ware_ext (ware_id);");
}

bool WareExtDml::DeleteExt(const QString &clientId)
{
    return RunStatement(QStringLiteral("DELETE FROM ware_ext WHERE client_id=?"), {clientId});
}

bool WareExtDml::GetPackListing(const QString &clientId, QString &text)
{
    return ReadFirstText(QStringLiteral("SELECT pack_listing FROM ware_ext where client_id=?"), {clientId}, text);
}

bool WareExtDml::GetService(const QString &clientId, QString &text)
{
    return ReadFirstText(QStringLiteral("SELECT service FROM ware_ext where client_id=?"), {clientId}, text);
}

bool WareExtDml::SetPackListing(const QString &clientId, const QString &text)
{
    // The values are bound in the order of the question marks, text before clientId. Both are
    // strings, so swapping them would still compile but would look for a row whose id is the text.
    return Exec(QStringLiteral("UPDATE ware_ext SET pack_listing=? WHERE client_id=?"), {text, clientId});
}

bool WareExtDml::SetService(const QString &clientId, const QString &text)
{
    return Exec(QStringLiteral("UPDATE ware_ext SET service=? WHERE client_id=?"), {text, clientId});
}

} // namespace dml
} // namespace database
} // namespace ware
} // namespace Zentrova
