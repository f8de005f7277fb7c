/*
 * Relays each request to the upstream port after rewriting its head, and passes the answer back
 * unparsed. A client's unread bytes stay with its socket until headers and body are complete;
 * Forward then logs the request and opens an upstream socket for it. The end of the answer is
 * known only by the upstream closing. The upstream port is read when a request is forwarded, so it
 * must be set before then, and everything runs in the event loop, which the test has to keep
 * turning.
 */
#include "support/FakeHttpProxy.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTcpSocket>

namespace Zentrova {
namespace test {

namespace {

// Keeping the buffer as a property of the client socket separates the clients and frees it along
// with the socket.
const char kBufferProperty[] = "zvProxyBuffer";

// The name must be passed in lower case, as only the line's side is lowered. The first match wins;
// no match gives an empty value, which reads as length 0.
QByteArray HeaderValue(const QList<QByteArray> &lines, const QByteArray &name)
{
    for (const QByteArray &line : lines) {
        const int colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == name)
            return line.mid(colon + 1).trimmed();
    }
    return QByteArray();
}

} // namespace

FakeHttpProxy::FakeHttpProxy(QObject *parent)
    : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, &FakeHttpProxy::OnNewConnection);
}

bool FakeHttpProxy::Listen()
{
    // Port 0 lets the system pick a free port, so Port() is meaningful only after this succeeds.
    return m_server.listen(QHostAddress::LocalHost, 0);
}

quint16 FakeHttpProxy::Port() const
{
    return m_server.serverPort();
}

void FakeHttpProxy::SetUpstreamPort(quint16 port)
{
    m_upstreamPort = port;
}

const QList<FakeHttpProxy::Seen> &FakeHttpProxy::Requests() const
{
    return m_requests;
}

bool FakeHttpProxy::WaitForRequests(int count, int timeoutMs) const
{
    QDeadlineTimer deadline(timeoutMs);
    // Connections are served on this same thread, so waiting without processing events would never
    // see a request.
    while (m_requests.size() < count && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return m_requests.size() >= count;
}

void FakeHttpProxy::OnNewConnection()
{
    while (QTcpSocket *client = m_server.nextPendingConnection()) {
        connect(client, &QTcpSocket::readyRead, this, [this, client] { OnClientData(client); });
        connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
    }
}

void FakeHttpProxy::OnClientData(QTcpSocket *client)
{
    // Headers and body may arrive in separate reads; what TakeRequest does not remove is stored
    // again for the next one.
    QByteArray buffer = client->property(kBufferProperty).toByteArray() + client->readAll();
    QByteArray head;
    QByteArray body;
    if (TakeRequest(buffer, head, body))
        Forward(client, head, body);
    client->setProperty(kBufferProperty, buffer);
}

bool FakeHttpProxy::TakeRequest(QByteArray &buffer, QByteArray &head, QByteArray &body)
{
    const int end = buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return false;
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    const int length = HeaderValue(lines, "content-length").toInt();
    if (buffer.size() < end + 4 + length)
        return false;
    head = buffer.left(end);
    body = buffer.mid(end + 4, length);
    buffer.remove(0, end + 4 + length);
    return true;
}

QByteArray FakeHttpProxy::OriginForm(const QByteArray &target)
{
    const int scheme = target.indexOf("://");
    if (scheme < 0)
        return target;
    const int path = target.indexOf('/', scheme + 3);
    return path < 0 ? QByteArrayLiteral("/") : target.mid(path);
}

// One request per upstream connection: the upstream is told to close, and its
// whole answer goes back to the client, which then closes too.
void FakeHttpProxy::Forward(QTcpSocket *client, const QByteArray &head, const QByteArray &body)
{
    QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    Seen seen;
    seen.method = requestLine.value(0);
    seen.target = requestLine.value(1);
    // Logged before the upstream is contacted, so a request counts even if that connection fails.
    m_requests.append(seen);

    QByteArray upstreamHead = seen.method + ' ' + OriginForm(seen.target) + " HTTP/1.1\r\n";
    for (const QByteArray &line : lines.mid(1)) {
        const QByteArray name = line.left(line.indexOf(':')).trimmed().toLower();
        // These headers concern only the hop between client and proxy. Host passes unchanged, so
        // the upstream still sees the name the client asked for.
        if (!name.startsWith("proxy-") && name != "connection")
            upstreamHead += line.trimmed() + "\r\n";
    }
    upstreamHead += "Connection: close\r\n\r\n";

    // Owned by the client socket, so an upstream connection does not outlive the client it
    // answers.
    auto *upstream = new QTcpSocket(client);
    connect(upstream, &QTcpSocket::connected, upstream, [upstream, upstreamHead, body] {
        upstream->write(upstreamHead + body);
    });
    connect(upstream, &QTcpSocket::readyRead, client, [upstream, client] { client->write(upstream->readAll()); });
    connect(upstream, &QTcpSocket::disconnected, client, [upstream, client] {
        // Passes on whatever is still unread before closing; disconnectFromHost() lets the pending
        // bytes go out first.
        client->write(upstream->readAll());
        client->flush();
        client->disconnectFromHost();
    });
    upstream->connectToHost(QHostAddress::LocalHost, m_upstreamPort);
}

} // namespace test
} // namespace Zentrova
