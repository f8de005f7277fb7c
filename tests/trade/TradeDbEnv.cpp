/*
 * Ties SQL helpers to the current user's order database; the path is built anew on each call, so
 * it follows Uid().
 */
#include "TradeDbEnv.h"

#include <QDir>

namespace Zentrova {
namespace test {

TradeDbEnv::TradeDbEnv()
{
    UseNewUser();
}

QString TradeDbEnv::DbPath() const
{
    return QDir(RootDir()).filePath(QStringLiteral("users/%1/plugin/订单管理/Trade.db").arg(Uid()));
}

QVariant TradeDbEnv::Scalar(const QString &sql) const
{
    return ScalarIn(DbPath(), sql);
}

bool TradeDbEnv::Exec(const QString &statement) const
{
    return ExecIn(DbPath(), statement);
}

bool TradeDbEnv::RefuseWrites(const QString &table) const
{
    // For order_data the first trigger is refuse_order_data_UPDATE. SQLite fires these triggers
    // per row, so an UPDATE or DELETE that matches no row still succeeds, and reads are
    // unaffected.
    const QString trigger = QStringLiteral("CREATE TRIGGER refuse_%1_%2 BEFORE %2 ON %1 BEGIN "
                                           "SELECT RAISE(ABORT, 'attempt to write a readonly database'); END");
    return Exec(trigger.arg(table, QStringLiteral("UPDATE"))) && Exec(trigger.arg(table, QStringLiteral("DELETE")))
           && Exec(trigger.arg(table, QStringLiteral("INSERT")));
}

} // namespace test
} // namespace Zentrova
