#pragma once

#include <QMutex>
#include <QObject>
#include <QSharedPointer>
#include <QSqlDatabase>
#include <QString>

namespace Zentrova {
namespace database {

class DatabaseConnector;
class MsgInterface;
class SettingsInterface;
class SystemDb;

// The one keeper of the process's SQLite files under the application folder:
// system/system.db, system/settings.db, users/<uid>/userconfig.db,
// users/<uid>/msg.db and users/<uid>/plugin/<plug-in>/<name>.db. The public
// operations are virtual so that a module holding only the pointer from
// GetDatabaseManage can call them without linking the library.
class DatabaseManage : public QObject
{
public:
    static DatabaseManage *Instance();

    // Selects the user's folder for the per-user databases not yet created.
    virtual void Initialization(const QString &userName);
    // The folder that holds system/ and users/; the application folder unless
    // set. Affects only databases not yet created.
    virtual void SetRootDir(const QString &rootDir);
    virtual QString GetRootDir() const;

    // The calling thread's connection to a plug-in's file; true also when the
    // file cannot be opened. False, with db untouched and no folder made, when
    // the plug-in name, the database name or the user name could lead out of
    // the user's plug-in folder, or the user's folder cannot be made.
    virtual bool GetDB(const QString &pluginName, const QString &dbName, QSqlDatabase &db);
    virtual QSharedPointer<SystemDb> GetSystemDb();
    virtual QSharedPointer<SettingsInterface> GetAppSettingsDb();
    virtual QSharedPointer<SettingsInterface> GetUserConfigDb();
    virtual QSharedPointer<MsgInterface> GetMsgDb();
    // True only when the system database's tables were created by this call.
    virtual bool CheckCreateGlobal();

private:
    explicit DatabaseManage(QObject *parent);
    ~DatabaseManage() override;
    DatabaseManage(const DatabaseManage &) = delete;
    DatabaseManage &operator=(const DatabaseManage &) = delete;

    QSharedPointer<SettingsInterface> OpenSettingsDb(const QString &path) const;
    QSqlDatabase Open(const QString &path) const;

    // The path helpers run under m_mutex.
    QString RootDir() const;
    QString GetSystemDir() const;
    QString GetUserDir() const;
    QString MakeUserDir() const;
    QString GetSystemDbPath() const;
    QString GetAppSettingsDbPath() const;
    QString GetUserConfigDbPath() const;
    QString GetMsgDbPath() const;
    QString GetPluginDbPath(const QString &pluginName, const QString &dbName) const;
    static QString PluginDbPathIn(const QString &userDir, const QString &pluginName, const QString &dbName);

    mutable QMutex m_mutex;
    QSharedPointer<DatabaseConnector> m_connector;
    QSharedPointer<SystemDb> m_systemDb;
    QSharedPointer<SettingsInterface> m_appSettingsDb;
    QSharedPointer<SettingsInterface> m_userConfigDb;
    QSharedPointer<MsgInterface> m_msgDb;
    QString m_userName;
    QString m_rootDir;
};

} // namespace database
} // namespace Zentrova

// The one manager of the process; resolved by this name when the library is loaded at run time.
extern "C" Q_DECL_EXPORT Zentrova::database::DatabaseManage *GetDatabaseManage();
