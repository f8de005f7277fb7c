/*
 * Sets up the state the certificate tests share: a logged-in merchant, fake servers and a private
 * data folder. Start() has to succeed first, because Certs() and EnrolInstalled() dereference
 * m_certs, which is null until then. Installing writes into the folder named by XDG_DATA_HOME.
 * Enrolling reads the certificate back from there and hands it to the current fake service, so
 * replacing the folder or the service undoes just that half of InstallAndEnrol().
 */
#include "CertFixture.h"

#include "common/utils/IniSetting.h"
#include "interface/CertSettings.h"
#include "interface/control/CertStore.h"
#include "platform/hubnest/Hubnest.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QUrl>

namespace Zentrova {
namespace test {

const QString CertFixture::Uuid = QStringLiteral("5f1c2a9e-0b7d-4c61-9a3e-2d8f47b1c0aa");
const QByteArray CertFixture::Token = "tok-cert-1";

CertFixture::CertFixture() = default;

CertFixture::~CertFixture()
{
    // Members are destroyed after this body, so the variable is gone before m_dataHome deletes the
    // folder it names.
    qunsetenv("XDG_DATA_HOME");
}

bool CertFixture::Start()
{
    hubnest::Hubnest *hubnest = GetHubnest();
    hubnest->SetUUID(Uuid);
    hubnest->SetAppKey("cert-app-key");
    hubnest->GetCurrentUser()->SetAccessToken(Token);
    // The store is prepared only once the environment runs; a failure of either leaves m_certs
    // null.
    if (!m_env.Start() || !UseEmptyStore())
        return false;
    ResetCertService();
    return true;
}

void CertFixture::ResetCertService()
{
    m_certs.reset(new FakeCertService(m_env.ServiceServer()));
}

FakeNetworkEnvironment &CertFixture::Env()
{
    return m_env;
}

FakeServiceServer &CertFixture::Server()
{
    return m_env.ServiceServer();
}

FakeCertService &CertFixture::Certs()
{
    return *m_certs;
}

QString CertFixture::Challenge()
{
    return QString::fromLatin1(QCryptographicHash::hash(Uuid.toLatin1(), QCryptographicHash::Md5).toHex());
}

bool CertFixture::UseEmptyStore()
{
    // The previous folder, with its key and certificate, is deleted here, before the variable
    // moves to the new one.
    m_dataHome.reset(new QTemporaryDir);
    return m_dataHome->isValid() && qputenv("XDG_DATA_HOME", QFile::encodeName(m_dataHome->path()));
}

bool CertFixture::InstallAndEnrol()
{
    QString error;
    return Interface::CertStore().Install(error) && EnrolInstalled();
}

bool CertFixture::EnrolInstalled()
{
    QFile certificate(Interface::CertStore().CertificatePath());
    return certificate.open(QIODevice::ReadOnly) && m_certs->Enrol(certificate.readAll());
}

void CertFixture::SetCertSetting(const QString &key, const QString &value)
{
    utils::IniSetting(Interface::CertSettings::GetConfigFilePath()).SetValue(QStringLiteral("cert"), key, value);
}

QString CertFixture::ServePage(const QString &path, const QByteArray &html)
{
    FakeHttpResponse page;
    page.body = html;
    page.SetHeader("Content-Type", "text/html; charset=utf-8");
    m_env.ServiceServer().Http().Route("GET", path, page);
    return m_env.ServiceServer().Http().Url(path);
}

QString CertFixture::WriteLocalPage(const QString &name, const QByteArray &script)
{
    const QString path = QDir(m_env.AppDir()).filePath(name);
    QFile page(path);
    if (!page.open(QIODevice::WriteOnly))
        return QString();
    page.write("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><script>" + script
               + "</script></head><body></body></html>");
    return QUrl::fromLocalFile(path).toString();
}

} // namespace test
} // namespace Zentrova
