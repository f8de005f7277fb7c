#include "launcher/CProxyApp.h"

#include <QApplication>
#include <QFile>

int main(int argc, char *argv[])
{
    // Taken before QApplication removes the options it knows, so the shell gets them all.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QFile::decodeName(argv[i]);

    QApplication application(argc, argv);
    Zentrova::launcher::CProxyApp proxy(QCoreApplication::applicationDirPath(), arguments);
    proxy.InitInstance();
    return 0;
}
