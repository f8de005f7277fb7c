#pragma once

#include <QSharedPointer>
#include <QString>
#include <QVector>

namespace Zentrova {
namespace utils {
namespace entity {
class UserEntity;
}
} // namespace utils

namespace shell {

// The accounts that logged in on this computer, kept in the system database
// of the process's database manager. Every call is false without that database.
class SavedAccounts
{
public:
    // Appends the accounts, newest login first.
    static bool Load(QVector<QSharedPointer<utils::entity::UserEntity>> &accounts);
    // Replaces the account's row.
    static bool Save(const utils::entity::UserEntity &account);
    static bool Remove(const QString &uid);
};

} // namespace shell
} // namespace Zentrova
