/*
 * Has the openssl program write a key and certificate to a temporary folder, loads both into
 * memory, and can add the certificate to the process's default TLS configuration. Make has to
 * succeed before the certificate is trusted or handed out.
 */
#include "support/SelfSignedCertificate.h"

#include <QFile>
#include <QProcess>
#include <QSslConfiguration>
#include <QTemporaryDir>

namespace Zentrova {
namespace test {

namespace {

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    // An unreadable file gives no bytes, which later shows as a null certificate or key.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

bool SelfSignedCertificate::Make()
{
    // The folder and both files vanish when Make returns, so everything needed is loaded before
    // that.
    QTemporaryDir dir;
    const QString keyPath = dir.filePath(QStringLiteral("key.pem"));
    const QString certificatePath = dir.filePath(QStringLiteral("certificate.pem"));
    QProcess openssl;
    // -nodes leaves the key without a passphrase, so it can be read directly. The address stands
    // in subjectAltName because clients match an IP address there. The certificate lasts one day.
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                   QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                   QStringLiteral("-days"), QStringLiteral("1"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                   QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1"), QStringLiteral("-keyout"),
                   keyPath, QStringLiteral("-out"), certificatePath});
    if (!dir.isValid() || !openssl.waitForFinished(30000) || openssl.exitCode() != 0)
        return false;
    m_certificate = QSslCertificate(ReadAll(certificatePath), QSsl::Pem);
    // The algorithm must match the one asked of openssl, or the key is null.
    m_key = QSslKey(ReadAll(keyPath), QSsl::Ec, QSsl::Pem);
    return !m_certificate.isNull() && !m_key.isNull();
}

void SelfSignedCertificate::TrustInThisProcess() const
{
    // This is a copy; the new authority counts only once it is set as the default again.
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.addCaCertificate(m_certificate);
    QSslConfiguration::setDefaultConfiguration(configuration);
}

} // namespace test
} // namespace Zentrova
