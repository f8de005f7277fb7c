/*
 * Lays out one temporary root for shells under test: the copied application, and the paths their
 * environment points at instead of the user's own. Create comes first; the other methods only put
 * paths together or, for ChannelPids, list the socket folder below the runtime folder.
 */
#include "ShellAppCopy.h"

#include "TestPaths.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace Zentrova {
namespace test {

bool ShellAppCopy::Create()
{
    const QString runtime = RootPath(QStringLiteral("runtime"));
    // cp makes "app" the copy itself only while "app" does not exist; into an existing folder it
    // would nest the copy one level deeper, so Create is for one call per object.
    return m_root.isValid()
           && QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), test::AppDir(), AppFolder()}) == 0
           && QFile::exists(ShellProgram()) && QDir().mkpath(runtime)
           && QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QString ShellAppCopy::AppFolder() const
{
    return RootPath(QStringLiteral("app"));
}

QString ShellAppCopy::ShellProgram() const
{
    return AppPath(QStringLiteral("zvexec"));
}

QString ShellAppCopy::AppPath(const QString &name) const
{
    return AppFolder() + QLatin1Char('/') + name;
}

QString ShellAppCopy::RootPath(const QString &name) const
{
    return m_root.filePath(name);
}

QProcessEnvironment ShellAppCopy::ShellEnvironment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), RootPath(QStringLiteral("runtime")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), RootPath(QStringLiteral("home-config")));
    environment.insert(QStringLiteral("ZV_SECRET_KEY_FILE"), RootPath(QStringLiteral("secret.key")));
    return environment;
}

QString ShellAppCopy::ShellSocket(qint64 pid) const
{
    return SocketFolder() + QStringLiteral("/shell-%1").arg(pid);
}

QList<qint64> ShellAppCopy::ChannelPids() const
{
    QList<qint64> pids;
    // Sockets are not regular files, so QDir lists them only under the System filter. "shell-4711"
    // gives 4711, while "shell-x" is passed over.
    for (const QString &name : QDir(SocketFolder()).entryList({QStringLiteral("shell-*")}, QDir::System)) {
        bool number = false;
        const qint64 pid = name.mid(name.indexOf(QLatin1Char('-')) + 1).toLongLong(&number);
        if (number)
            pids << pid;
    }
    return pids;
}

QString ShellAppCopy::SocketFolder() const
{
    return RootPath(QStringLiteral("runtime/zentrova"));
}

} // namespace test
} // namespace Zentrova
