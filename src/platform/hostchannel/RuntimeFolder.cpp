#include "platform/hostchannel/RuntimeFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <unistd.h>

namespace Zentrova {
namespace hostchannel {

namespace {

const QFile::Permissions kRuntimeFolderOwnerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

// A folder we created or own, with nobody else allowed in. One that another
// user made first, or a link, is not ours to use.
bool MakeOwnerOnlyFolder(const QString &path)
{
    if (!QDir().mkpath(path))
        return false;
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isDir() || info.ownerId() != uint(getuid()))
        return false;
    return QFile::setPermissions(path, kRuntimeFolderOwnerOnly)
           && (QFileInfo(path).permissions() & QFileDevice::Permissions(0x7077)) == kRuntimeFolderOwnerOnly;
}

// The shared temporary folder's name can be taken by anyone first; the
// user's own data folder cannot, so it is always there to fall back on.
QStringList RuntimeFolderCandidates()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString first = !runtime.isEmpty() && QFileInfo(runtime).isDir()
                              ? runtime + QStringLiteral("/zentrova")
                              : QDir::tempPath() + QStringLiteral("/zentrova-%1").arg(getuid());
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return {first, data + QStringLiteral("/zentrova/runtime")};
}

} // namespace

QString RuntimeFolder()
{
    for (const QString &folder : RuntimeFolderCandidates()) {
        if (MakeOwnerOnlyFolder(folder))
            return folder;
    }
    return QString();
}

} // namespace hostchannel
} // namespace Zentrova
