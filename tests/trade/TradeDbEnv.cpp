#include "TradeDbEnv.h"

#include "database/DatabaseManage.h"

#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QtDebug>

namespace Zentrova {
namespace test {

namespace {

// Runs work on a connection of the test's own to the file.
template <typename F>
void WithFile(const QString &path, F work)
{
    const QString name = QStringLiteral("trade-env-") + path;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (db.open())
            work(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

} // namespace

TradeDbEnv::TradeDbEnv()
{
    database::DatabaseManage::Instance()->SetRootDir(m_dir.path());
    UseNewUser();
}

TradeDbEnv::~TradeDbEnv() = default;

void TradeDbEnv::UseNewUser()
{
    m_uid = QStringLiteral("user%1").arg(++m_users);
    database::DatabaseManage::Instance()->Initialization(m_uid);
}

QString TradeDbEnv::DbPath() const
{
    return QDir(m_dir.path()).filePath(QStringLiteral("users/%1/plugin/订单管理/Trade.db").arg(m_uid));
}

QVariant TradeDbEnv::Scalar(const QString &sql) const
{
    QVariant value;
    WithFile(DbPath(), [&](QSqlDatabase &db) {
        QSqlQuery query(db);
        if (query.exec(sql) && query.next())
            value = query.value(0);
    });
    return value;
}

bool TradeDbEnv::Exec(const QString &statement) const
{
    bool ok = false;
    WithFile(DbPath(), [&](QSqlDatabase &db) {
        QSqlQuery query(db);
        ok = query.exec(statement);
        if (!ok)
            qWarning() << "statement failed:" << statement << query.lastError().text();
    });
    return ok;
}

bool TradeDbEnv::RefuseWrites(const QString &table) const
{
    const QString trigger = QStringLiteral("CREATE TRIGGER refuse_%1_%2 BEFORE %2 ON %1 BEGIN "
                                           "SELECT RAISE(ABORT, 'attempt to write a readonly database'); END");
    return Exec(trigger.arg(table, QStringLiteral("UPDATE"))) && Exec(trigger.arg(table, QStringLiteral("DELETE")))
           && Exec(trigger.arg(table, QStringLiteral("INSERT")));
}

} // namespace test
} // namespace Zentrova
