#pragma once

#include "common/utils/entity/UserEntity.h"

#include <QObject>
#include <QSharedPointer>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVector>

namespace Zentrova {
namespace database {

// system/system.db: the accounts that logged in on this computer and the
// CONFIG table. Values are stored as given; nothing is encrypted or read here.
class SystemDb : public QObject
{
    Q_OBJECT

public:
    explicit SystemDb(const QSqlDatabase &db, QObject *parent = nullptr);
    ~SystemDb() override;

    // Creates the tables of a fresh file (true) or upgrades an existing one (false).
    bool CheckSystemDb();
    // Inserts the account or replaces the row with its uid.
    bool InsertUser(const utils::entity::UserEntity &user);
    bool DeleteUser(const QString &uid);
    // Appends the accounts, newest login first.
    bool GetUserList(QVector<QSharedPointer<utils::entity::UserEntity>> &users);
    // autoLogin is left as it was when the account has no row.
    bool GetAutoLogin(const QString &uid, bool &autoLogin);
    bool SetAutoLogin(const QString &uid, bool autoLogin);
    QString GetConfigVal(const QString &key);
    bool UpdateConfig(const QString &key, const QString &value);

private:
    void ResealSigns(const QVector<QSharedPointer<utils::entity::UserEntity>> &users, const QStringList &uids);
    void UpdateSystemDb();
    bool UpdateDBTo1_4();
    bool UpdateExecBatchSql(const QStringList &statements);
    bool CreateTables();

    QSqlDatabase m_db;
};

} // namespace database
} // namespace Zentrova
