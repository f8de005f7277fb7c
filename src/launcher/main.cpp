#include "launcher/CProxyApp.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QResource>

namespace {

// The launcher loads no skin style, only the skin's logo for its window's icon.
void UseSkinLogo(const QString &launcherDir)
{
    if (QResource::registerResource(launcherDir + QStringLiteral("/skins/default/resource.rcc")))
        QApplication::setWindowIcon(QIcon(QStringLiteral(":/images/logo.png")));
}

} // namespace

int main(int argc, char *argv[])
{
    // Taken before QApplication removes the options it knows, so the shell gets them all.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QFile::decodeName(argv[i]);

    QApplication application(argc, argv);
    UseSkinLogo(QCoreApplication::applicationDirPath());
    Zentrova::launcher::CProxyApp proxy(QCoreApplication::applicationDirPath(), arguments);
    proxy.InitInstance();
    return 0;
}
