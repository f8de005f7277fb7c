// Stand-in for the certificate control's installer: puts the merchant's key
// and a self-issued certificate into the user's private certificate folder.
#include "interface/control/CertStore.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QString error;
    if (Zentrova::Interface::CertStore().Install(error))
        return 0;
    QTextStream(stderr) << error << '\n';
    return 1;
}
