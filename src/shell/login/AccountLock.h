#pragma once

#include <QString>

#include <memory>

class QLockFile;

namespace Zentrova {
namespace shell {

// One login per account on this computer, across shell processes: a lock file
// per account in the user's private runtime folder. The lock belongs to the
// holding process, so a shell that crashed leaves a stale file that the next
// Take clears instead of locking the account out.
class AccountLock
{
public:
    enum Result {
        // This object holds the account now.
        Taken,
        // A running process holds the account.
        HeldElsewhere,
        // The lock file cannot be written here.
        NoPermission,
        // No lock could be made for another reason (no private folder).
        Unavailable,
    };

    // folder: where the lock files live; empty for the shell's runtime folder.
    explicit AccountLock(const QString &folder = QString());
    ~AccountLock();
    AccountLock(const AccountLock &) = delete;
    AccountLock &operator=(const AccountLock &) = delete;
    // The lock passes from the login window to the main window with no gap.
    AccountLock(AccountLock &&other) noexcept;
    AccountLock &operator=(AccountLock &&other) noexcept;

    // Releases whatever this object held, then tries the account's lock once.
    Result Take(const QString &account);
    void Release();
    // Whether this object holds the lock of Account() now.
    bool IsHeld() const;
    // The account last asked for; kept after a failed Take for error reports.
    QString Account() const;
    // Why the last Take did not succeed, empty when it did.
    QString ErrorText() const;

    // The process id that holds account, 0 when nobody does.
    qint64 HolderPid(const QString &account) const;
    QString LockFilePath(const QString &account) const;

private:
    QString Folder() const;

    QString m_folder;
    QString m_account;
    QString m_errorText;
    std::unique_ptr<QLockFile> m_lockFile;
};

} // namespace shell
} // namespace Zentrova
