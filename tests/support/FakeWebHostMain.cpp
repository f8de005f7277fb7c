/*
 * Starts the fake host with its single argument and runs the event loop; a wrong argument count or
 * failed start ends the process first.
 */
#include "support/FakeWebHost.h"

#include <QApplication>

// The fake web plug-in host program; see FakeWebHost.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2)
        return 1;
    Zentrova::test::FakeWebHost host;
    int exitCode = 0;
    if (!host.Start(arguments.at(1).toLatin1(), exitCode))
        return exitCode;
    return app.exec();
}
