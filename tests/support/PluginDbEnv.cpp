/*
 * Points the shared DatabaseManage at a temporary folder, moves it from user to user, and reads or
 * changes database files there through short-lived SQLite connections.
 */
#include "support/PluginDbEnv.h"

#include "database/DatabaseManage.h"

#include <QSqlDatabase>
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
    // The name comes from the path, so work must not call WithFile again for the same file: Qt
    // would replace the connection in use.
    const QString name = QStringLiteral("env-") + path;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (db.open())
            work(db);
        db.close();
    }
    // Qt wants no QSqlDatabase or query left on a connection when it is removed, hence the inner
    // scope.
    QSqlDatabase::removeDatabase(name);
}

} // namespace

PluginDbEnv::PluginDbEnv()
{
    database::DatabaseManage::Instance()->SetRootDir(m_dir.path());
}

void PluginDbEnv::UseNewUser()
{
    m_uid = QStringLiteral("user%1").arg(++m_users);
    database::DatabaseManage::Instance()->Initialization(m_uid);
}

QVariant PluginDbEnv::ScalarIn(const QString &path, const QString &sql)
{
    // Stays invalid when the file can't be opened, the statement fails or no row comes back.
    QVariant value;
    WithFile(path, [&](QSqlDatabase &db) {
        QSqlQuery query(db);
        if (query.exec(sql) && query.next())
            value = query.value(0);
    });
    return value;
}

bool PluginDbEnv::ExecIn(const QString &path, const QString &statement)
{
    // Stays false, without a warning, when the file can't be opened, as the work then never runs.
    bool ok = false;
    WithFile(path, [&](QSqlDatabase &db) {
        QSqlQuery query(db);
        ok = query.exec(statement);
        if (!ok)
            qWarning() << "fixture statement failed:" << statement << query.lastError().text();
    });
    return ok;
}

} // namespace test
} // namespace Zentrova
