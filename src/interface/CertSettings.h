#pragma once

#include <QByteArray>
#include <QString>

namespace Zentrova {
namespace Interface {

// Where the certificate library finds its page, the control's installer and
// the enrolment site, and the installer's expected SHA-256: config/cert.ini,
// group "cert", each key with a built-in default. Read anew by every caller,
// since the exports keep nothing between calls.
class CertSettings
{
public:
    CertSettings();

    static QString GetConfigFilePath();

    QString GetPageUrl() const;
    QString GetInstallerUrl() const;
    QString GetEnrollUrl() const;
    // Lower-case hex SHA-256 the downloaded installer must have; empty: none
    // configured, and only an installer fetched over https is run.
    QByteArray GetInstallerSha256() const;

private:
    QString m_pageUrl;
    QString m_installerUrl;
    QString m_enrollUrl;
    QByteArray m_installerSha256;
};

} // namespace Interface
} // namespace Zentrova
