/*
 * Accepts connections as plain sockets or, once a certificate is set, as TLS server sockets.
 * UseTls just stores the certificate and key, which incomingConnection reads for each connection,
 * so it affects those accepted afterwards.
 */
#include "support/FakeTcpListener.h"

#include <QSslSocket>

namespace Zentrova {
namespace test {

FakeTcpListener::FakeTcpListener(QObject *parent)
    : QTcpServer(parent)
{
}

void FakeTcpListener::UseTls(const QSslCertificate &certificate, const QSslKey &key)
{
    m_certificate = certificate;
    m_key = key;
}

bool FakeTcpListener::IsTls() const
{
    return !m_certificate.isNull();
}

void FakeTcpListener::incomingConnection(qintptr descriptor)
{
    if (!IsTls()) {
        QTcpServer::incomingConnection(descriptor);
        return;
    }
    auto *socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    // Certificate and key have to be in place before the handshake starts; queueing doesn't wait
    // for its end.
    socket->setLocalCertificate(m_certificate);
    socket->setPrivateKey(m_key);
    socket->startServerEncryption();
    addPendingConnection(socket);
}

} // namespace test
} // namespace Zentrova
