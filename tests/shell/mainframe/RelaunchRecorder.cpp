// Stands in for the next shell of a restart or logout: writes its arguments
// and whether it could take the account's lock into the file named by
// ZV_RECORD_FILE, for the account named by ZV_RECORD_ACCOUNT, then ends.
#include "shell/login/AccountLock.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Zentrova::shell::AccountLock lock;
    const bool taken = lock.Take(qEnvironmentVariable("ZV_RECORD_ACCOUNT")) == Zentrova::shell::AccountLock::Taken;
    QFile record(qEnvironmentVariable("ZV_RECORD_FILE"));
    if (!record.open(QIODevice::WriteOnly))
        return 1;
    const QStringList arguments = app.arguments().mid(1);
    record.write(QStringLiteral("[%1]\n%2\n").arg(arguments.join(' '), taken ? "taken" : "refused").toUtf8());
    return 0;
}
