#pragma once

#include <QSslCertificate>
#include <QSslKey>

namespace Zentrova {
namespace test {

// A fresh key and a self-signed certificate for 127.0.0.1, made by the
// openssl program, and the trust a client of this process gives it.
class SelfSignedCertificate
{
public:
    // False when openssl is missing or made nothing readable.
    bool Make();
    // Adds the certificate to the authorities of every later request of this process.
    void TrustInThisProcess() const;

    const QSslCertificate &Certificate() const { return m_certificate; }
    const QSslKey &Key() const { return m_key; }

private:
    QSslCertificate m_certificate;
    QSslKey m_key;
};

} // namespace test
} // namespace Zentrova
