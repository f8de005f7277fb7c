/*
 * Appends "images" straight to the application path, so GetAppDirPath has to end in a separator
 * itself.
 */
#include "shell/mainframe/ImagesDirPath.h"

#include "common/network/config/AppPaths.h"

#include <QDir>

namespace Zentrova {
namespace mainframe {

QString GetImagesDirPath()
{
    return network::config::GetAppDirPath() + QStringLiteral("images") + QDir::separator();
}

} // namespace mainframe
} // namespace Zentrova
