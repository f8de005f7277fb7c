#pragma once

#include <QSqlDatabase>

namespace Zentrova {
namespace database {
namespace dml {

// Tells whether a database file may have changed since the last look: a
// commit through any other connection, of this process or another, moves
// the connection's data version; a row written through the connection
// itself moves its change total.
class FileChangeStamp
{
public:
    explicit FileChangeStamp(const QSqlDatabase &db);

    // True on the first call, when either number moved since the previous
    // call, and whenever they cannot be read.
    bool Moved();

private:
    bool Read(qint64 &dataVersion, qint64 &ownChanges);

    QSqlDatabase m_db;
    bool m_known = false;
    qint64 m_dataVersion = 0;
    qint64 m_ownChanges = 0;
};

} // namespace dml
} // namespace database
} // namespace Zentrova
