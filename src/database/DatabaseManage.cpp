#include "database/DatabaseManage.h"

#include "database/DatabaseConnector.h"
#include "database/MsgDb.h"
#include "database/SettingsDB.h"
#include "database/SystemDb.h"

#include <QCoreApplication>
#include <QDir>
#include <QMutexLocker>
#include <QThread>

#include <fcntl.h>
#include <unistd.h>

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

// Saved accounts, login signs and sealed passwords live in these files and
// folders: no other local user may read them.
const QFile::Permissions kOwnerFile = QFile::ReadOwner | QFile::WriteOwner;
const QFile::Permissions kOwnerFolder = kOwnerFile | QFile::ExeOwner;

bool MakeOwnerOnlyFolder(const QString &path)
{
    if (!QDir(path).exists() && !QDir().mkpath(path))
        return false;
    return QFile::setPermissions(path, kOwnerFolder);
}

// A new file is made owner-only before SQLite first writes to it. A file
// that exists is never opened here: closing any descriptor of it would drop
// the locks every connection of the process holds on it, and a reader in
// another process would then take itself for the last one and remove the
// write-ahead log under them.
void PrepareOwnerOnlyFile(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0)
        ::close(fd);
    QFile::setPermissions(path, kOwnerFile);
}

bool IsGuiThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

// A connection serves only the thread that opened it: the GUI thread keeps
// its wrapper, a worker gets one over a connection of its own on every call.
template <typename T, typename Make>
QSharedPointer<T> ForThread(QSharedPointer<T> &guiCache, Make make)
{
    if (!IsGuiThread())
        return make();
    if (!guiCache)
        guiCache = make();
    return guiCache;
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

// The file is made and opened under the lock, so that no other thread's
// connection locks it before the descriptor that made it is closed.
bool DatabaseManage::GetDB(const QString &pluginName, const QString &dbName, QSqlDatabase &db)
{
    QMutexLocker lock(&m_mutex);
    if (!IsSafeFolderName(pluginName) || !IsSafeFileName(dbName) || !IsSafeFolderName(m_userName))
        return false;
    // Workers ask for their connection once per statement: folders and
    // file were made owner-only when this thread's connection was opened.
    const QSqlDatabase open = m_connector->OpenInThisThread(PluginDbPathIn(GetUserDir(), pluginName, dbName));
    if (open.isOpen()) {
        db = open;
        return true;
    }
    const QString path = GetPluginDbPath(pluginName, dbName);
    if (path.isEmpty())
        return false;
    QDir().mkpath(path.left(path.lastIndexOf(QDir::separator())));
    db = Open(path);
    return true;
}

QSharedPointer<SystemDb> DatabaseManage::GetSystemDb()
{
    QMutexLocker lock(&m_mutex);
    return ForThread(m_systemDb, [this] { return QSharedPointer<SystemDb>(new SystemDb(Open(GetSystemDbPath()))); });
}

QSharedPointer<SettingsInterface> DatabaseManage::GetAppSettingsDb()
{
    QMutexLocker lock(&m_mutex);
    return ForThread(m_appSettingsDb, [this] { return OpenSettingsDb(GetAppSettingsDbPath()); });
}

QSharedPointer<SettingsInterface> DatabaseManage::GetUserConfigDb()
{
    QMutexLocker lock(&m_mutex);
    return ForThread(m_userConfigDb, [this] { return OpenSettingsDb(GetUserConfigDbPath()); });
}

QSharedPointer<MsgInterface> DatabaseManage::GetMsgDb()
{
    QMutexLocker lock(&m_mutex);
    return ForThread(m_msgDb, [this] {
        QSharedPointer<MsgInterface> msgDb(new MsgDb(Open(GetMsgDbPath())));
        msgDb->CheckCreateTable();
        return msgDb;
    });
}

QSharedPointer<SettingsInterface> DatabaseManage::OpenSettingsDb(const QString &path) const
{
    QSharedPointer<SettingsInterface> settingsDb(new SettingsDB(Open(path)));
    settingsDb->CheckCreateTable();
    return settingsDb;
}

QSqlDatabase DatabaseManage::Open(const QString &path) const
{
    if (!path.isEmpty())
        PrepareOwnerOnlyFile(path);
    return m_connector->Open(path);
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
    const QString dir = Join(RootDir(), QStringLiteral("system"));
    return MakeOwnerOnlyFolder(dir) ? dir : QString();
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
    const QString users = Join(RootDir(), QStringLiteral("users"));
    const QString dir = GetUserDir();
    return MakeOwnerOnlyFolder(users) && MakeOwnerOnlyFolder(dir) ? dir : QString();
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
    return dir.isEmpty() ? QString() : PluginDbPathIn(dir, pluginName, dbName);
}

QString DatabaseManage::PluginDbPathIn(const QString &userDir, const QString &pluginName, const QString &dbName)
{
    return Join(Join(Join(userDir, QStringLiteral("plugin")), pluginName), dbName + QStringLiteral(".db"));
}

} // namespace database
} // namespace Zentrova

Zentrova::database::DatabaseManage *GetDatabaseManage()
{
    return Zentrova::database::DatabaseManage::Instance();
}
