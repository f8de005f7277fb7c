// A stand-in for a running shell that holds an account: it takes the
// account's lock, listens on its local channel and keeps a hidden window
// titled with the account. It prints "taken" (or "refused" and ends), then
// "raised" each time a raise request made that window visible.
#include "shell/app/ShellLocalServer.h"
#include "shell/login/AccountLock.h"
#include "shell/loginui/AccountWindows.h"

#include <QApplication>
#include <QTextStream>
#include <QWidget>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString account = app.arguments().value(1);
    QTextStream out(stdout);

    // Titled like the main window, with the shop: found by its account, not its title.
    QWidget window;
    window.setWindowTitle(QStringLiteral("橙岭小店"));
    Zentrova::shell::AccountWindows::Register(&window, account);
    Zentrova::shell::ShellLocalServer server;
    Zentrova::shell::AccountLock lock;
    if (!server.Listen() || lock.Take(account) != Zentrova::shell::AccountLock::Taken) {
        out << "refused" << Qt::endl;
        return 1;
    }
    QObject::connect(&server, &Zentrova::shell::ShellLocalServer::raiseRequested,
                     &Zentrova::shell::AccountWindows::Raise);
    QObject::connect(&server, &Zentrova::shell::ShellLocalServer::raiseRequested, [&](const QString &name) {
        if (name == account && window.isVisible())
            out << "raised" << Qt::endl;
    });
    out << "taken" << Qt::endl;
    return app.exec();
}
