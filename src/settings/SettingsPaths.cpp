/*
 * Builds the ini file paths below the database manager's root folder and makes the containing
 * folder on the way. An empty result carries a failure through to the ini provider's Init, which
 * then refuses the store.
 */
#include "settings/SettingsPaths.h"

#include "database/DatabaseManage.h"

#include <QDir>

namespace zentrova {
namespace settings {

namespace {

QString Join(const QString &folder, const QString &name)
{
    return folder + QDir::separator() + name;
}

QString RootDir()
{
    return Zentrova::database::DatabaseManage::Instance()->GetRootDir();
}

// Refuses any "..", so a name like "a..b" fails too; the empty name passes.
bool IsSingleFolderName(const QString &name)
{
    return !name.contains(QLatin1String("..")) && !name.contains(QLatin1Char('/'))
        && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

QString GetSystemDir()
{
    const QString dir = Join(RootDir(), QStringLiteral("system"));
    // mkdir makes one level, so the root folder itself must exist already.
    return QDir(dir).exists() || QDir(RootDir()).mkdir(QStringLiteral("system")) ? dir : QString();
}

// The empty user name keeps its file in users/ itself, like the databases do.
QString MakeUserDir(const QString &userName)
{
    if (!IsSingleFolderName(userName))
        return QString();
    const QString dir = Join(Join(RootDir(), QStringLiteral("users")), userName);
    return QDir(dir).exists() || QDir().mkpath(dir) ? dir : QString();
}

QString FileIn(const QString &dir, const QString &name)
{
    // Joining onto an empty folder would give a path that starts with the separator, away from the
    // root folder.
    return dir.isEmpty() ? QString() : Join(dir, name);
}

} // namespace

QString GetAppSettingsIniPath()
{
    return FileIn(GetSystemDir(), QStringLiteral("settings.ini"));
}

QString GetUserConfigIniPath(const QString &userName)
{
    return FileIn(MakeUserDir(userName), QStringLiteral("userconfig.ini"));
}

} // namespace settings
} // namespace zentrova
