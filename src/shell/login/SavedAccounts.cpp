/*
 * Loads, saves and removes the remembered accounts in the system database. Each call fetches that
 * database anew from the process's manager and keeps nothing between calls.
 */
#include "shell/login/SavedAccounts.h"

#include "common/utils/DatabaseLoader.h"
#include "database/DatabaseManage.h"
#include "database/SystemDb.h"

namespace Zentrova {
namespace shell {

namespace {

QSharedPointer<database::SystemDb> SavedAccountsSystemDb()
{
    database::DatabaseManage *manage = utils::DatabaseLoader::Instance()->GetManage();
    // The null pointer covers a missing manager, so the callers need a single test, and their &&
    // keeps them from calling into a database that is not there.
    return manage ? manage->GetSystemDb() : QSharedPointer<database::SystemDb>();
}

} // namespace

bool SavedAccounts::Load(QVector<QSharedPointer<utils::entity::UserEntity>> &accounts)
{
    const QSharedPointer<database::SystemDb> systemDb = SavedAccountsSystemDb();
    return systemDb && systemDb->GetUserList(accounts);
}

bool SavedAccounts::Save(const utils::entity::UserEntity &account)
{
    const QSharedPointer<database::SystemDb> systemDb = SavedAccountsSystemDb();
    return systemDb && systemDb->InsertUser(account);
}

bool SavedAccounts::Remove(const QString &uid)
{
    const QSharedPointer<database::SystemDb> systemDb = SavedAccountsSystemDb();
    return systemDb && systemDb->DeleteUser(uid);
}

} // namespace shell
} // namespace Zentrova
