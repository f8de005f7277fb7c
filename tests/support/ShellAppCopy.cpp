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
    return RootPath(QStringLiteral("runtime/zentrova/shell-%1").arg(pid));
}

} // namespace test
} // namespace Zentrova
