#pragma once

#include <QSqlDatabase>

namespace Zentrova {
namespace database {

// The order database is users/<uid>/plugin/订单管理/Trade.db, opened through
// the database library with one connection per thread and a write-ahead
// log, so the list reads while a download writes.
class TradeDbConnection
{
public:
    // The calling thread's connection; false, with one error line, without
    // the database library or when it refuses the file.
    static bool Open(QSqlDatabase &db);
};

} // namespace database
} // namespace Zentrova
