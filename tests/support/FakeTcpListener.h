#pragma once

#include <QSslCertificate>
#include <QSslKey>
#include <QTcpServer>

namespace Zentrova {
namespace test {

// The listening socket of a fake server: plain TCP, or TLS with the given
// certificate once UseTls was called. Pending connections are handed out
// at once; a TLS one delivers its first bytes after the handshake.
class FakeTcpListener : public QTcpServer
{
    Q_OBJECT

public:
    explicit FakeTcpListener(QObject *parent = nullptr);

    void UseTls(const QSslCertificate &certificate, const QSslKey &key);
    bool IsTls() const;

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    QSslCertificate m_certificate;
    QSslKey m_key;
};

} // namespace test
} // namespace Zentrova
