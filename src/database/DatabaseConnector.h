#pragma once

#include <QSqlDatabase>
#include <QString>

namespace Zentrova {
namespace database {

// Opens SQLite files. A connection serves only the thread that opened it, so
// each thread gets its own connection to a file, named by the file's path and
// the thread; a busy time-out lets the connections wait for each other's locks.
class DatabaseConnector
{
public:
    DatabaseConnector();
    // Closes and removes every connection of the process.
    ~DatabaseConnector();

    // The calling thread's connection to the file, opened when the driver was
    // found; invalid for an empty path.
    QSqlDatabase Open(const QString &path);
    // The calling thread's connection to the file if it is open already;
    // invalid otherwise, and nothing is opened.
    QSqlDatabase OpenInThisThread(const QString &path) const;

    static QString ConnectionName(const QString &path);

private:
    DatabaseConnector(const DatabaseConnector &) = delete;
    DatabaseConnector &operator=(const DatabaseConnector &) = delete;
};

} // namespace database
} // namespace Zentrova
