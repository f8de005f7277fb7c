#include "apphost/HostStartup.h"
#include "common/network/config/AppPaths.h"
#include "platform/crash/CrashHandler.h"

#include <QApplication>
#include <QDir>

namespace {

// <application folder>/dump/, created when missing; empty when it cannot be.
QString DumpDir()
{
    const QString dir = Zentrova::network::config::GetAppDirPath() + QStringLiteral("dump") + QDir::separator();
    return QDir().mkpath(dir) ? dir : QString();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Guards everything after it, the argument check included.
    Zentrova::crash::CrashHandler crashHandler(DumpDir());
    if (argc != 2)
        return 0;
    Zentrova::Plugin::HostStartup startup;
    int exitCode = 0;
    if (!startup.Start(QByteArray(argv[1]), exitCode))
        return exitCode;
    return app.exec();
}
