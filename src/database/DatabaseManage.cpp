#include "database/DatabaseManage.h"

#include "database/DatabaseConnector.h"
#include "database/MsgDb.h"
#include "database/SettingsDB.h"
#include "database/SystemDb.h"

#include <QCoreApplication>
#include <QDir>
#include <QMutexLocker>

namespace Zentrova {
namespace database {

namespace {

bool HasSeparator(const QString &name)
{
    return name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QChar(0));
}

// A plug-in or user name becomes one folder below the user's folders.
bool IsSafeFolderName(const QString &name)
{
    return !name.isEmpty() && !name.contains(QLatin1String("..")) && !HasSeparator(name);
}

bool IsSafeFileName(const QString &name)
{
    return !name.isEmpty() && !HasSeparator(name);
}

QString Join(const QString &folder, const QString &name)
{
    return folder + QDir::separator() + name;
}

} // namespace

DatabaseManage::DatabaseManage(QObject *parent)
    : QObject(parent)
    , m_connector(new DatabaseConnector)
{
}

DatabaseManage::~DatabaseManage()
{
    m_userName.clear();
    m_msgDb.reset();
    m_userConfigDb.reset();
    m_appSettingsDb.reset();
    m_systemDb.reset();
    m_connector.reset();
}

// Never deleted: callers keep the databases it hands out until the process ends.
DatabaseManage *DatabaseManage::Instance()
{
    static DatabaseManage *const instance = new DatabaseManage(nullptr);
    return instance;
}

void DatabaseManage::Initialization(const QString &userName)
{
    QMutexLocker lock(&m_mutex);
    m_userName = userName;
}

void DatabaseManage::SetRootDir(const QString &rootDir)
{
    QMutexLocker lock(&m_mutex);
    m_rootDir = rootDir;
}

QString DatabaseManage::GetRootDir() const
{
    QMutexLocker lock(&m_mutex);
    return RootDir();
}

bool DatabaseManage::GetDB(const QString &pluginName, const QString &dbName, QSqlDatabase &db)
{
    QString path;
    {
        QMutexLocker lock(&m_mutex);
        if (!IsSafeFolderName(pluginName) || !IsSafeFileName(dbName) || !IsSafeFolderName(m_userName))
            return false;
        path = GetPluginDbPath(pluginName, dbName);
    }
    if (path.isEmpty())
        return false;
    QDir().mkpath(path.left(path.lastIndexOf(QDir::separator())));
    db = m_connector->Open(path);
    return true;
}

QSharedPointer<SystemDb> DatabaseManage::GetSystemDb()
{
    QMutexLocker lock(&m_mutex);
    if (!m_systemDb)
        m_systemDb.reset(new SystemDb(m_connector->Open(GetSystemDbPath())));
    return m_systemDb;
}

QSharedPointer<SettingsInterface> DatabaseManage::GetAppSettingsDb()
{
    QMutexLocker lock(&m_mutex);
    if (!m_appSettingsDb) {
        m_appSettingsDb.reset(new SettingsDB(m_connector->Open(GetAppSettingsDbPath())));
        m_appSettingsDb->CheckCreateTable();
    }
    return m_appSettingsDb;
}

QSharedPointer<SettingsInterface> DatabaseManage::GetUserConfigDb()
{
    QMutexLocker lock(&m_mutex);
    if (!m_userConfigDb) {
        m_userConfigDb.reset(new SettingsDB(m_connector->Open(GetUserConfigDbPath())));
        m_userConfigDb->CheckCreateTable();
    }
    return m_userConfigDb;
}

QSharedPointer<MsgInterface> DatabaseManage::GetMsgDb()
{
    QMutexLocker lock(&m_mutex);
    if (!m_msgDb) {
        m_msgDb.reset(new MsgDb(m_connector->Open(GetMsgDbPath())));
        m_msgDb->CheckCreateTable();
    }
    return m_msgDb;
}

bool DatabaseManage::CheckCreateGlobal()
{
    return GetSystemDb()->CheckSystemDb();
}

QString DatabaseManage::RootDir() const
{
    return m_rootDir.isEmpty() ? QCoreApplication::applicationDirPath() : m_rootDir;
}

QString DatabaseManage::GetSystemDir() const
{
    const QString root = RootDir();
    const QString dir = Join(root, QStringLiteral("system"));
    if (QDir(dir).exists() || QDir(root).mkdir(QStringLiteral("system")))
        return dir;
    return QString();
}

QString DatabaseManage::GetUserDir() const
{
    return Join(Join(RootDir(), QStringLiteral("users")), m_userName);
}

// Empty when the user name would lead out of users/ or the folder cannot be
// made; the per-user files then stay unopened instead of landing elsewhere.
// The empty user name keeps its files in users/ itself.
QString DatabaseManage::MakeUserDir() const
{
    if (!m_userName.isEmpty() && !IsSafeFolderName(m_userName))
        return QString();
    const QString dir = GetUserDir();
    if (QDir(dir).exists() || QDir().mkpath(dir))
        return dir;
    return QString();
}

QString DatabaseManage::GetSystemDbPath() const
{
    const QString dir = GetSystemDir();
    return dir.isEmpty() ? QString() : Join(dir, QStringLiteral("system.db"));
}

QString DatabaseManage::GetAppSettingsDbPath() const
{
    const QString dir = GetSystemDir();
    return dir.isEmpty() ? QString() : Join(dir, QStringLiteral("settings.db"));
}

QString DatabaseManage::GetUserConfigDbPath() const
{
    const QString dir = MakeUserDir();
    return dir.isEmpty() ? QString() : Join(dir, QStringLiteral("userconfig.db"));
}

QString DatabaseManage::GetMsgDbPath() const
{
    const QString dir = MakeUserDir();
    return dir.isEmpty() ? QString() : Join(dir, QStringLiteral("msg.db"));
}

QString DatabaseManage::GetPluginDbPath(const QString &pluginName, const QString &dbName) const
{
    const QString dir = MakeUserDir();
    if (dir.isEmpty())
        return QString();
    return Join(Join(Join(dir, QStringLiteral("plugin")), pluginName), dbName + QStringLiteral(".db"));
}

} // namespace database
} // namespace Zentrova

Zentrova::database::DatabaseManage *GetDatabaseManage()
{
    return Zentrova::database::DatabaseManage::Instance();
}
