/*
 * Keeps the saved logins and the config values behind one SQLite connection. CheckSystemDb has to
 * come first, since the other methods expect the tables and the loginsign column to be there.
 * Signs go into logininfo through SealedSign and come out through OpenedSign, and GetUserList
 * hands those still readable to ResealSigns. Config values and the schema version go through
 * short-lived ConfigTable objects on m_db, and upgrades run as a SqlBatch whose failures are
 * logged.
 */
#include "database/SystemDb.h"

#include "common/utils/SecretBox.h"
#include "common/utils/ZLog.h"
#include "database/ConfigTable.h"
#include "database/SqlBatch.h"
#include "database/dml/SqlParams.h"

#include <QSqlQuery>
#include <QVariant>

namespace Zentrova {
namespace database {

using utils::SecretBox;
using utils::entity::UserEntity;

namespace {

// A sign that cannot be sealed is not saved at all rather than saved readable.
QString SealedSign(const QString &sign)
{
    QString sealed;
    // Both cases give a null text, so binding the result clears loginsign.
    if (sign.isEmpty() || !SecretBox::ForCurrentUser().SealText(sign, sealed))
        return QString();
    return sealed;
}

// Earlier versions stored the sign as made; such a value is read as it is.
QString OpenedSign(const QString &stored)
{
    if (!SecretBox::IsSealedText(stored))
        return stored;
    QString sign;
    SecretBox::ForCurrentUser().OpenText(stored, sign); // a lost key leaves no sign
    return sign;
}

// The primary key on uid is what lets the REPLACE in InsertUser overwrite an account's row. A
// column added here also needs an upgrade step, because IF NOT EXISTS leaves an existing table
// unchanged.
const char *const kCreateLoginInfo =
    "CREATE TABLE IF NOT EXISTS logininfo(uid VARCHAR, password VARCHAR,bsavepass INTEGER(1), "
    "bautologin INTEGER(1),passtype INTEGER(1),lastlogintime INTEGER(8) DEFAULT 0,loginsign VARCHAR,"
    "PRIMARY KEY(uid));";

} // namespace

SystemDb::SystemDb(const QSqlDatabase &db, QObject *parent)
    : QObject(parent)
    , m_db(db)
{
}

SystemDb::~SystemDb() = default;

bool SystemDb::CheckSystemDb()
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("select name from sqlite_master where type='table' and name=?"));
    query.addBindValue(QStringLiteral("logininfo"));
    if (!query.exec())
        return false;
    if (query.next()) {
        UpdateSystemDb();
        return false;
    }
    const bool created = CreateTables();
    // The new table already has loginsign, so the version is recorded at once; otherwise the next
    // check would try to add that column again.
    if (created)
        ConfigTable(m_db).SetCurrentVersion();
    return created;
}

bool SystemDb::CreateTables()
{
    // Both tables are made in one transaction. CheckSystemDb judges the file by logininfo alone,
    // so when that table fails the rollback lets the next check start over.
    if (!m_db.transaction())
        return false;
    ConfigTable(m_db).Create();
    QSqlQuery query(m_db);
    if (query.exec(QString::fromLatin1(kCreateLoginInfo)))
        return m_db.commit();
    m_db.rollback();
    return false;
}

bool SystemDb::InsertUser(const UserEntity &user)
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("REPLACE INTO logininfo(uid,password,bsavepass,bautologin,passtype,lastlogintime,"
                                 "loginsign) VALUES (:uid,:password,:bsavepass,:bautologin,:passtype,"
                                 ":lastlogintime, :loginsign )"));
    // The placeholders are named but bound by index, so 0 to 6 must keep their order in the VALUES
    // list.
    query.bindValue(0, user.GetUid());
    query.bindValue(1, user.GetPassword());
    query.bindValue(2, int(user.GetSavePass()));
    query.bindValue(3, int(user.GetAutoLogin()));
    query.bindValue(4, int(user.GetPassType()));
    query.bindValue(5, dml::ToSqlValue(user.GetLastLogin()));
    query.bindValue(6, SealedSign(user.GetLoginSign()));
    return query.exec();
}

bool SystemDb::DeleteUser(const QString &uid)
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("DELETE FROM logininfo WHERE uid=?"));
    query.addBindValue(uid);
    // Also true when no row has this uid, as deleting nothing is not an SQL error.
    return query.exec();
}

bool SystemDb::GetUserList(QVector<QSharedPointer<UserEntity>> &users)
{
    QSqlQuery query(m_db);
    if (!query.exec(QStringLiteral("SELECT uid,password,bsavepass,bautologin,passtype,lastlogintime,loginsign "
                                   "FROM logininfo ORDER BY lastlogintime DESC")))
        return false;
    QStringList unsealed;
    while (query.next()) {
        QSharedPointer<UserEntity> user(new UserEntity);
        user->SetUid(query.value(0).toString());
        user->SetPassword(query.value(1).toString());
        user->SetSavePass(query.value(2).toBool());
        user->SetAutoLogin(query.value(3).toBool());
        user->SetPassType(qint16(query.value(4).toInt()));
        user->SetLastLogin(query.value(5).toDateTime());
        const QString storedSign = query.value(6).toString();
        user->SetLoginSign(OpenedSign(storedSign));
        // Only noted here and rewritten after the loop, so that no row is updated while the select
        // is still stepping through the table.
        if (!storedSign.isEmpty() && !SecretBox::IsSealedText(storedSign))
            unsealed << user->GetUid();
        users << user;
    }
    // A failed reseal is only logged; the list is complete by now and still counts as read.
    ResealSigns(users, unsealed);
    return true;
}

// Seals, where they lie, the signs an earlier version left readable.
void SystemDb::ResealSigns(const QVector<QSharedPointer<UserEntity>> &users, const QStringList &uids)
{
    for (const QSharedPointer<UserEntity> &user : users) {
        if (!uids.contains(user->GetUid()))
            continue;
        QSqlQuery update(m_db);
        update.prepare(QStringLiteral("UPDATE logininfo SET loginsign=? WHERE uid=?"));
        // If sealing fails, this empties the column, while the entity in users keeps its sign for
        // the caller.
        update.addBindValue(SealedSign(user->GetLoginSign()));
        update.addBindValue(user->GetUid());
        if (!update.exec())
            ZLOG_WARN("main", QStringLiteral("could not seal the saved sign of %1").arg(user->GetUid()));
    }
}

bool SystemDb::GetAutoLogin(const QString &uid, bool &autoLogin)
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("SELECT bautologin FROM logininfo WHERE uid=?"));
    query.addBindValue(uid);
    if (!query.exec())
        return false;
    if (query.next())
        autoLogin = query.value(0).toBool();
    // True says that the query ran, not that the account exists.
    return true;
}

bool SystemDb::SetAutoLogin(const QString &uid, bool autoLogin)
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("UPDATE logininfo SET bautologin=? WHERE uid=?"));
    query.addBindValue(int(autoLogin));
    query.addBindValue(uid);
    return query.exec();
}

QString SystemDb::GetConfigVal(const QString &key)
{
    return ConfigTable(m_db).Value(key);
}

bool SystemDb::UpdateConfig(const QString &key, const QString &value)
{
    return ConfigTable(m_db).SetValue(key, value);
}

void SystemDb::UpdateSystemDb()
{
    ConfigTable config(m_db);
    // A file at 1.3 gets the new column, one at 1.4 is left alone. The version moves on only after
    // the upgrade succeeded, so a failed one is tried again at the next check.
    if (config.Version() < 1.4f && UpdateDBTo1_4())
        config.SetCurrentVersion();
}

bool SystemDb::UpdateDBTo1_4()
{
    return UpdateExecBatchSql({QStringLiteral("ALTER table logininfo add loginsign VARCHAR ")});
}

bool SystemDb::UpdateExecBatchSql(const QStringList &statements)
{
    QStringList failures;
    const bool ok = SqlBatch::Run(m_db, statements, failures);
    // Logged whatever the result, because a batch can succeed with some of its statements failing.
    for (const QString &failure : failures)
        ZLOG_ERROR("trade", failure);
    return ok;
}

} // namespace database
} // namespace Zentrova
