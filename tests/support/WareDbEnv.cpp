/*
 * Points the application's folder at the temporary root of the base class and gives the goods
 * plug-in a fresh user there. Tests then look at its databases in two ways: Scalar and Exec open
 * the files by path, while ListedIds goes through the plug-in's own database manager.
 */
#include "support/WareDbEnv.h"

#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/Database/WarePaths.h"
#include "WarePlugin/query/WareQuery.h"
#include "common/network/config/AppPaths.h"
#include "common/utils/HubnestHelp.h"

namespace Zentrova {
namespace test {

WareDbEnv::WareDbEnv()
{
    // Has to come before anything that works out a path for the user.
    network::config::OverrideAppDirPath(RootDir());
    UseNewUser();
}

WareDbEnv::~WareDbEnv()
{
    network::config::OverrideAppDirPath(QString());
}

void WareDbEnv::UseNewUser()
{
    PluginDbEnv::UseNewUser();
    // The plug-in's code asks the shared state for the user, so both must name the same uid.
    if (utils::HubnestHelp::Instance()->GetCurrentUser())
        utils::HubnestHelp::Instance()->GetCurrentUser()->SetUid(Uid());
}

QString WareDbEnv::PluginDir() const
{
    return ware::GetWarePluginPath(Uid());
}

QString WareDbEnv::ImagesDir() const
{
    ware::GetWarePluginDir(Uid());
    return ware::GetUserImagesPath(Uid());
}

QVariant WareDbEnv::Scalar(const QString &dbName, const QString &sql) const
{
    return ScalarIn(PluginDir() + dbName + QStringLiteral(".db"), sql);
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
    ware::GetWarePluginDir(Uid());
    return ExecIn(PluginDir() + dbName + QStringLiteral(".db"), statement);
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
