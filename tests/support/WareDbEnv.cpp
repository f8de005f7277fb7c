#include "support/WareDbEnv.h"

#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/Database/WarePaths.h"
#include "WarePlugin/query/WareQuery.h"
#include "common/network/config/AppPaths.h"
#include "common/utils/HubnestHelp.h"
#include "database/DatabaseManage.h"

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
    const QString name = QStringLiteral("env-") + path;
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

WareDbEnv::WareDbEnv()
{
    network::config::OverrideAppDirPath(m_dir.path());
    database::DatabaseManage::Instance()->SetRootDir(m_dir.path());
    UseNewUser();
}

WareDbEnv::~WareDbEnv()
{
    network::config::OverrideAppDirPath(QString());
}

void WareDbEnv::UseNewUser()
{
    m_uid = QStringLiteral("user%1").arg(++m_users);
    database::DatabaseManage::Instance()->Initialization(m_uid);
    if (utils::HubnestHelp::Instance()->GetCurrentUser())
        utils::HubnestHelp::Instance()->GetCurrentUser()->SetUid(m_uid);
}

QString WareDbEnv::PluginDir() const
{
    return ware::GetWarePluginPath(m_uid);
}

QString WareDbEnv::ImagesDir() const
{
    ware::GetWarePluginDir(m_uid);
    return ware::GetUserImagesPath(m_uid);
}

QVariant WareDbEnv::Scalar(const QString &dbName, const QString &sql) const
{
    QVariant value;
    WithFile(PluginDir() + dbName + QStringLiteral(".db"), [&](QSqlDatabase &db) {
        QSqlQuery query(db);
        if (query.exec(sql) && query.next())
            value = query.value(0);
    });
    return value;
}

bool WareDbEnv::Exec(const QString &dbName, const QString &script) const
{
    bool ok = true;
    for (const QString &statement : script.split(QLatin1Char(';'))) {
        if (!statement.trimmed().isEmpty())
            ok = ExecStatement(dbName, statement) && ok;
    }
    return ok;
}

bool WareDbEnv::ExecStatement(const QString &dbName, const QString &statement) const
{
    bool ok = false;
    ware::GetWarePluginDir(m_uid);
    WithFile(PluginDir() + dbName + QStringLiteral(".db"), [&](QSqlDatabase &db) {
        QSqlQuery query(db);
        ok = query.exec(statement);
        if (!ok)
            qWarning() << "fixture statement failed:" << statement << query.lastError().text();
    });
    return ok;
}

QStringList WareDbEnv::ListedIds(const ware::WareQuery &query)
{
    QList<WARE_LIST_STRUCT> rows;
    if (!ware::database::WareDBMgr::Instance()->GetWareDb()->QueryWareList(query.Text(), rows, query.Values()))
        return {QStringLiteral("query failed")};
    QStringList ids;
    for (const WARE_LIST_STRUCT &row : rows)
        ids << row.client_id;
    ids.sort();
    return ids;
}

} // namespace test
} // namespace Zentrova
