// Runs the test servers with a seeded merchant account until stopped, so the
// program can be used end to end without the real marketplace.
#include "Sandbox.h"
#include "common/utils/PinLocalTimeZone.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>

int main(int argc, char *argv[])
{
    // It draws the demo waybill templates' pictures, with text, and shows no window.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Unset, the C library checks the zone file at every local time it
    // works out, and seeding the demo's goods and orders works out thousands.
    Zentrova::utils::PinLocalTimeZone();
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Fake marketplace servers for the workbench."));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("app"),
                      QStringLiteral("Application folder whose config/network.ini is pointed at the servers."),
                      QStringLiteral("folder")});
    parser.addOption({QStringLiteral("flash-sale"),
                      QStringLiteral("The merchant is a flash-sale shop; the comment pairs it sends are printed.")});
    parser.addOption({QStringLiteral("model"), QStringLiteral("The merchant's user type: 0, 2 (the default), 5 or 911."),
                      QStringLiteral("type")});
    parser.process(app);
    const QString appDir = parser.value(QStringLiteral("app"));
    if (appDir.isEmpty() || !QDir(appDir).exists(QStringLiteral("config")))
        parser.showHelp(2);

    QTextStream out(stdout);
    Zentrova::sandbox::Sandbox sandbox(parser.isSet(QStringLiteral("flash-sale")));
    sandbox.SetModel(parser.value(QStringLiteral("model")).toLatin1());
    if (!sandbox.Start(QDir(appDir).absolutePath())) {
        QTextStream(stderr) << "sandbox: the servers could not start\n";
        return 1;
    }
    sandbox.Describe(out);
    out << "ready" << Qt::endl;
    return QCoreApplication::exec();
}
