/*
 * Compares two SQLite counters with those of the previous call, both read through the same
 * connection because each is relative to it.
 */
#include "database/dml/FileChangeStamp.h"

#include <QSqlQuery>
#include <QVariant>

namespace Zentrova {
namespace database {
namespace dml {

FileChangeStamp::FileChangeStamp(const QSqlDatabase &db)
    : m_db(db)
{
}

bool FileChangeStamp::Moved()
{
    qint64 dataVersion = 0;
    qint64 ownChanges = 0;
    if (!Read(dataVersion, ownChanges)) {
        // Forgetting the old numbers makes the next successful read report a change too.
        m_known = false;
        return true;
    }
    // With 5 and 12 remembered, reading 5 and 13 gives true; reading 5 and 13 again gives false.
    const bool moved = !m_known || dataVersion != m_dataVersion || ownChanges != m_ownChanges;
    m_known = true;
    m_dataVersion = dataVersion;
    m_ownChanges = ownChanges;
    return moved;
}

bool FileChangeStamp::Read(qint64 &dataVersion, qint64 &ownChanges)
{
    QSqlQuery query(m_db);
    if (!query.exec(QStringLiteral("PRAGMA data_version")) || !query.next())
        return false;
    dataVersion = query.value(0).toLongLong();
    if (!query.exec(QStringLiteral("SELECT total_changes()")) || !query.next())
        return false;
    ownChanges = query.value(0).toLongLong();
    return true;
}

} // namespace dml
} // namespace database
} // namespace Zentrova
