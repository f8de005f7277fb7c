#pragma once

#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

namespace Zentrova {
namespace database {

// With a write-ahead log readers never wait for a writer, and writers of
// other threads only for each other's commits. The file keeps the mode;
// SQLite 3.7 and later, the sqlite3 program among them, read it as before.
// Asked once per connection; a switch refused while another connection holds
// a lock is asked again next time.
inline void UseWriteAheadLog(const QSqlDatabase &db)
{
    thread_local QSet<QString> switched;
    if (switched.contains(db.connectionName()))
        return;
    QSqlQuery query(db);
    if (query.exec(QStringLiteral("PRAGMA journal_mode=WAL")) && query.next()
        && query.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0)
        switched.insert(db.connectionName());
}

} // namespace database
} // namespace Zentrova
