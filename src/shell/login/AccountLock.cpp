/*
 * Guards an account with a lock file whose name is derived from the account, so separate shell
 * processes compete for the same file. Take drops the previous lock, tries once without waiting
 * and sorts a failure into a result and an error text. The QLockFile object is kept only after
 * success, so its presence is what "held" means. Destroying or releasing it gives the account up.
 */
#include "shell/login/AccountLock.h"

#include "shell/app/ShellLocalServer.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLockFile>

namespace Zentrova {
namespace shell {

AccountLock::AccountLock(const QString &folder)
    : m_folder(folder)
{
}

AccountLock::~AccountLock() = default;
// The lock moves with the pointer: the source no longer holds it, and the target of an assignment
// gives up its own.
AccountLock::AccountLock(AccountLock &&other) noexcept = default;
AccountLock &AccountLock::operator=(AccountLock &&other) noexcept = default;

QString AccountLock::Folder() const
{
    return m_folder.isEmpty() ? ShellLocalServer::SocketFolder() : m_folder;
}

// Account names come from the merchant: only their digest becomes part of a path.
QString AccountLock::LockFilePath(const QString &account) const
{
    const QString folder = Folder();
    if (folder.isEmpty())
        return QString();
    // The name always has 40 hex digits, whatever characters the account contains. Accounts
    // differing only in case get different files.
    const QByteArray digest = QCryptographicHash::hash(account.toUtf8(), QCryptographicHash::Sha1).toHex();
    return QDir(folder).filePath(QStringLiteral("account-%1.lock").arg(QString::fromLatin1(digest)));
}

AccountLock::Result AccountLock::Take(const QString &account)
{
    // Happens even if the new attempt then fails, so a failed Take leaves this object holding
    // nothing.
    Release();
    m_account = account;
    m_errorText.clear();
    const QString path = LockFilePath(account);
    if (path.isEmpty()) {
        m_errorText = QStringLiteral("no private runtime folder");
        return Unavailable;
    }
    auto lockFile = std::make_unique<QLockFile>(path);
    // A live shell keeps its account for hours: only a dead holder makes the lock stale.
    lockFile->setStaleLockTime(0);
    // Zero means no waiting, so a held account is reported at once.
    if (lockFile->tryLock(0)) {
        m_lockFile = std::move(lockFile);
        return Taken;
    }
    switch (lockFile->error()) {
    case QLockFile::LockFailedError:
        // The id is read from the lock file after the failed attempt and can be 0 if the holder
        // let go in between.
        m_errorText = QStringLiteral("held by process %1").arg(HolderPid(account));
        return HeldElsewhere;
    case QLockFile::PermissionError:
        m_errorText = QStringLiteral("cannot write %1").arg(path);
        return NoPermission;
    default:
        m_errorText = QStringLiteral("cannot create %1").arg(path);
        return Unavailable;
    }
}

bool AccountLock::IsHeld() const
{
    return m_lockFile != nullptr;
}

void AccountLock::Release()
{
    m_lockFile.reset();
}

QString AccountLock::Account() const
{
    return m_account;
}

QString AccountLock::ErrorText() const
{
    return m_errorText;
}

qint64 AccountLock::HolderPid(const QString &account) const
{
    const QString path = LockFilePath(account);
    if (path.isEmpty())
        return 0;
    // This object only reads the file and never locks it, so destroying it leaves the holder's
    // lock alone.
    QLockFile lockFile(path);
    qint64 pid = 0;
    QString hostName;
    QString appName;
    return lockFile.getLockInfo(&pid, &hostName, &appName) ? pid : 0;
}

} // namespace shell
} // namespace Zentrova
