/*
 * Finds the folders tests work with: an environment variable wins, and without it the path is
 * worked out from the program's or the current folder.
 */
#include "support/TestPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

namespace Zentrova {
namespace test {

QString AppDir()
{
    const QString dir = qEnvironmentVariable("ZV_APP_DIR");
    return dir.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/../app") : dir;
}

QString ToolDir()
{
    const QString dir = qEnvironmentVariable("ZV_TOOL_DIR");
    return dir.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/../toolbin") : dir;
}

QString SourceDir()
{
    const QString dir = qEnvironmentVariable("ZV_SOURCE_DIR");
    return dir.isEmpty() ? QDir::currentPath() : dir;
}

QString ScreenshotPath(const QString &name)
{
    const QString kept = qEnvironmentVariable("ZV_SCREENSHOT_DIR");
    // A folder that cannot be made falls through to the temporary one.
    if (!kept.isEmpty() && QDir().mkpath(kept))
        return QDir(kept).filePath(name + QStringLiteral(".png"));
    // Static, so that the folder outlives this call and later screenshots share it.
    static const QTemporaryDir shots;
    return shots.filePath(name + QStringLiteral(".png"));
}

} // namespace test
} // namespace Zentrova
