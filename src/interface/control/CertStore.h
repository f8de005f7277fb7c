#pragma once

#include <QByteArray>
#include <QString>

namespace Zentrova {
namespace Interface {

// The merchant's certificate on this machine: a private key and a self-issued
// certificate in a folder only the user can read. The installer puts them in
// place; the certificate control on the certificate page signs with them.
class CertStore
{
public:
    // The user's private certificate folder under the user's data folder.
    static QString DefaultFolder();

    explicit CertStore(const QString &folder = DefaultFolder());

    QString Folder() const;
    QString KeyPath() const;
    QString CertificatePath() const;

    // Creates a key and a certificate for it unless a matching pair is in place:
    // the server may already know the certificate, so a good pair is kept.
    bool Install(QString &error) const;
    // A key and a certificate that load and belong together.
    bool IsInstalled() const;
    // The certificate's serial number in upper-case hexadecimal; empty when not installed.
    QString SerialNumber() const;
    // SHA-256 signature of data made with the private key; empty when not installed.
    QByteArray Sign(const QByteArray &data) const;

private:
    bool MakePrivateFolder(QString &error) const;

    QString m_folder;
};

} // namespace Interface
} // namespace Zentrova
