/*
 * Keeps a set of order numbers waiting for download in a single-column table. Enqueue writes a
 * whole list under one savepoint, and LoadAll reads the table back in one pass; the two share
 * nothing but that table.
 */
#include "TradePlugin/Database/dml/OrderDownloadDml.h"

namespace Zentrova {
namespace database {
namespace dml {

OrderDownloadDml::OrderDownloadDml(const QSqlDatabase &db)
    : DMLImpl(db)
{
}

OrderDownloadDml::~OrderDownloadDml() = default;

QString OrderDownloadDml::TableName() const
{
    return QStringLiteral("order_download");
}

QString OrderDownloadDml::CreateSql()
{
    return QStringLiteral("CREATE TABLE IF NOT EXISTS order_download(order_id INTEGER PRIMARY KEY UNIQUE);"
                          "create index downloadorder_index on order_download (order_id)");
}

bool OrderDownloadDml::Enqueue(const QList<qint64> &orderIds)
{
    SqlSavepoint savepoint(Database());
    QSqlQuery query = CreateQuery();
    // Tested left to right: without an active savepoint, or with an empty list, no statement is
    // prepared.
    bool ok = savepoint.IsActive() && !orderIds.isEmpty()
              && Prepare(query, QStringLiteral("REPLACE INTO order_download (order_id) VALUES (?)"));
    for (int i = 0; ok && i < orderIds.size(); ++i) {
        query.bindValue(0, orderIds.at(i));
        ok = ExecNonQuery(query);
    }
    // Skipping Release after a failure is what keeps a half-written list out of the queue.
    return ok && savepoint.Release();
}

bool OrderDownloadDml::LoadAll(QList<qint64> &orderIds)
{
    QSqlQuery query = CreateQuery();
    // There is no ORDER BY, so the sequence in which numbers were queued is not promised.
    if (!Run(query, QStringLiteral("SELECT order_id from order_download"), {}))
        return false;
    while (query.next())
        orderIds << query.value(0).toLongLong();
    return true;
}

} // namespace dml
} // namespace database
} // namespace Zentrova
