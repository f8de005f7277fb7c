#pragma once

#include "support/FakeCertService.h"
#include "support/FakeNetworkEnvironment.h"

#include <QScopedPointer>
#include <QString>
#include <QTemporaryDir>

namespace Zentrova {
namespace test {

// The certificate library pointed at fake servers: a fake service server with
// the certificate methods, a temporary application folder, the shared state of
// a logged-in merchant and a private data folder (XDG_DATA_HOME, inherited by
// the installer program) holding the merchant's certificate.
class CertFixture
{
public:
    static const QString Uuid;
    static const QByteArray Token;

    CertFixture();
    ~CertFixture();

    bool Start();

    FakeNetworkEnvironment &Env();
    FakeServiceServer &Server();
    FakeCertService &Certs();
    // A fresh certificate service: nothing enrolled, protection on, handlers back in place.
    void ResetCertService();

    // MD5 of the client identifier, as the library signs it.
    static QString Challenge();

    // A new, empty data folder: no certificate installed.
    bool UseEmptyStore();
    // Installs a key and certificate in the data folder and enrols the certificate.
    bool InstallAndEnrol();
    // Enrols what is installed (what the enrolment site does for the merchant).
    bool EnrolInstalled();
    // A key of config/cert.ini.
    void SetCertSetting(const QString &key, const QString &value);
    // A page of the fake service server's host; answers its url.
    QString ServePage(const QString &path, const QByteArray &html);
    // A page written into the application folder; answers its file url.
    QString WriteLocalPage(const QString &name, const QByteArray &script);

private:
    FakeNetworkEnvironment m_env;
    QScopedPointer<FakeCertService> m_certs;
    QScopedPointer<QTemporaryDir> m_dataHome;
};

} // namespace test
} // namespace Zentrova
