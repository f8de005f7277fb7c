#include "platform/hostchannel/RuntimeFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace Zentrova {
namespace hostchannel {

namespace {

const QFile::Permissions kRuntimeFolderOwnerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

// A folder we created or own, with nobody else allowed in.
bool MakeOwnerOnlyFolder(const QString &path)
{
    if (!QDir().mkpath(path))
        return false;
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isDir() || info.ownerId() != uint(getuid()))
        return false;
    return QFile::setPermissions(path, kRuntimeFolderOwnerOnly);
}

} // namespace

QString RuntimeFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString folder = !runtime.isEmpty() && QFileInfo(runtime).isDir()
                               ? runtime + QStringLiteral("/zentrova")
                               : QDir::tempPath() + QStringLiteral("/zentrova-%1").arg(getuid());
    return MakeOwnerOnlyFolder(folder) ? folder : QString();
}

} // namespace hostchannel
} // namespace Zentrova
