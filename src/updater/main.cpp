// The shell starts this program with "-m hidden" to look for a new version.
// There is no update server, so it installs nothing: it records in the
// application folder's settings.ini, section INSTALL, that an installation is
// running (Status "Installing", Handle = its process id), stays for a short
// while, then records Status "Installed". The launcher reads these two keys.
#include "common/utils/IniTextFormat.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QThread>

namespace {

constexpr int kDefaultWorkMs = 2000;

void WriteStatus(const QString &status)
{
    QSettings settings(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("settings.ini")),
                       Zentrova::utils::IniTextFormat::Format());
    settings.beginGroup(QStringLiteral("INSTALL"));
    settings.setValue(QStringLiteral("Handle"), QString::number(QCoreApplication::applicationPid()));
    settings.setValue(QStringLiteral("Status"), status);
    settings.endGroup();
    settings.sync();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("m"), QStringLiteral("Mode; \"hidden\" shows nothing."),
                      QStringLiteral("mode")});
    parser.addOption({QStringLiteral("d"), QStringLiteral("How long the stand-in works, in milliseconds."),
                      QStringLiteral("ms"), QString::number(kDefaultWorkMs)});
    parser.process(application);

    bool ok = false;
    const int workMs = parser.value(QStringLiteral("d")).toInt(&ok);
    if (!ok || workMs < 0)
        parser.showHelp(2);

    WriteStatus(QStringLiteral("Installing"));
    QThread::msleep(static_cast<unsigned long>(workMs));
    WriteStatus(QStringLiteral("Installed"));
    return 0;
}
