#pragma once

#include <QSqlDatabase>
#include <QString>

namespace Zentrova {
namespace ware {
namespace database {

// The goods plug-in's databases live in the current user's plug-in folder
// and are opened through the database library, one connection per thread,
// with a write-ahead log so that reading never waits for a write.
class WareDbConnection
{
public:
    // The calling thread's connection to <plug-in folder>/<dbName>.db; false,
    // with one error line, without the database library or a current user.
    static bool Open(const QString &dbName, QSqlDatabase &db);
};

} // namespace database
} // namespace ware
} // namespace Zentrova
