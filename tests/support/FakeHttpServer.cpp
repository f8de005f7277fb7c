/*
 * Answers HTTP requests from registered routes and logs each one under an id, through which a test
 * can later finish an answer that was left open. Each accepted socket gets a FakeHttpConnection,
 * which hands the requests it has read to Dispatch; the route's FakeHttpResponse goes back to it.
 * The id leads through m_connections to the connection, so Respond, PushChunk, EndStream and Drop
 * do nothing once it is gone. Listen has to succeed before Port and Url give a usable address.
 */
#include "support/FakeHttpServer.h"

#include "support/FakeHttpConnection.h"

#include <QTcpSocket>
#include <QTest>

namespace Zentrova {
namespace test {

// m_server is both a member and a child. It is destroyed before the QObject base, and takes itself
// off the child list then, so it is not deleted twice.
FakeHttpServer::FakeHttpServer(QObject *parent)
    : QObject(parent)
{
    // A child, so that it moves along when a test runs the server in a thread of its own.
    m_server.setParent(this);
    connect(&m_server, &QTcpServer::newConnection, this, &FakeHttpServer::OnNewConnection);
}

bool FakeHttpServer::Listen()
{
    return m_server.listen(QHostAddress::LocalHost, 0);
}

void FakeHttpServer::UseTls(const QSslCertificate &certificate, const QSslKey &key)
{
    m_server.UseTls(certificate, key);
}

quint16 FakeHttpServer::Port() const
{
    return m_server.serverPort();
}

QString FakeHttpServer::Url(const QString &pathAndQuery) const
{
    const QString scheme = m_server.IsTls() ? QStringLiteral("https") : QStringLiteral("http");
    // pathAndQuery goes in last, so that an escape in it such as "%20" is not taken for a place
    // marker by a further arg().
    return QStringLiteral("%1://127.0.0.1:%2%3").arg(scheme).arg(Port()).arg(pathAndQuery);
}

void FakeHttpServer::Route(const QByteArray &method, const QString &path, const Handler &handler)
{
    m_routes.insert(RouteKey(method, path), handler);
}

void FakeHttpServer::Route(const QByteArray &method, const QString &path, const FakeHttpResponse &response)
{
    Route(method, path, [response](const FakeHttpRequest &) { return response; });
}

void FakeHttpServer::RouteFolder(const QString &folder, const Handler &handler)
{
    m_folderRoutes.append(qMakePair(folder, handler));
}

void FakeHttpServer::RouteRedirectChain(const QString &firstPath, int hops, const QString &target, int status)
{
    // With "/a", 3 hops and target "/t" this gives /a to /a/1, /a/1 to /a/2 and /a/2 to /t. Zero
    // hops register nothing.
    for (int hop = 0; hop < hops; ++hop) {
        const QString from = hop == 0 ? firstPath : QStringLiteral("%1/%2").arg(firstPath).arg(hop);
        const QString to = hop + 1 == hops ? target : QStringLiteral("%1/%2").arg(firstPath).arg(hop + 1);
        Route("*", from, FakeHttpResponse::Redirect(to, status));
    }
}

const QList<FakeHttpRequest> &FakeHttpServer::Requests() const
{
    return m_requests;
}

QList<FakeHttpRequest> FakeHttpServer::RequestsTo(const QString &path) const
{
    QList<FakeHttpRequest> matching;
    for (const FakeHttpRequest &request : m_requests) {
        if (request.path == path)
            matching.append(request);
    }
    return matching;
}

void FakeHttpServer::ClearRequests()
{
    // Only the log is emptied: ids go on counting and m_connections stays, so a held answer can
    // still be completed. WaitForRequests counts from zero again.
    m_requests.clear();
}

bool FakeHttpServer::WaitForRequests(int count, int timeoutMs) const
{
    return QTest::qWaitFor([this, count] { return m_requests.size() >= count; }, timeoutMs);
}

void FakeHttpServer::Respond(int requestId, const FakeHttpResponse &response)
{
    if (FakeHttpConnection *connection = ConnectionOf(requestId))
        connection->Respond(requestId, response);
}

void FakeHttpServer::PushChunk(int requestId, const QByteArray &data)
{
    if (FakeHttpConnection *connection = ConnectionOf(requestId))
        connection->PushChunk(requestId, data);
}

void FakeHttpServer::EndStream(int requestId)
{
    if (FakeHttpConnection *connection = ConnectionOf(requestId))
        connection->EndStream(requestId);
}

void FakeHttpServer::Drop(int requestId)
{
    if (FakeHttpConnection *connection = ConnectionOf(requestId))
        connection->Drop(requestId);
}

void FakeHttpServer::ReleaseHeldBack(const QByteArray &tag)
{
    // A released exchange may read the connection's next request, which adds to the map.
    QList<QPointer<FakeHttpConnection>> connections;
    // One connection can stand in the map under several ids, so it is collected once.
    for (const QPointer<FakeHttpConnection> &connection : qAsConst(m_connections)) {
        if (connection && !connections.contains(connection))
            connections << connection;
    }
    for (const QPointer<FakeHttpConnection> &connection : qAsConst(connections)) {
        if (connection)
            connection->ReleaseHeldBack(tag);
    }
}

FakeHttpResponse FakeHttpServer::Dispatch(FakeHttpRequest &request, FakeHttpConnection *connection)
{
    // The id is set before the copy goes into the log, and log and map are filled before the
    // signal, so a directly connected slot finds the request there. The handler is looked up
    // afterwards, so a route set in that slot already counts.
    request.id = m_nextId++;
    m_requests.append(request);
    m_connections.insert(request.id, connection);
    emit RequestReceived(request);
    const Handler handler = HandlerOf(request);
    return handler ? handler(request) : FakeHttpResponse::Text("not found", 404);
}

FakeHttpServer::Handler FakeHttpServer::HandlerOf(const FakeHttpRequest &request) const
{
    if (const Handler exact = m_routes.value(RouteKey(request.method, request.path)))
        return exact;
    if (const Handler anyMethod = m_routes.value(RouteKey("*", request.path)))
        return anyMethod;
    // Folders are tried in the order they were added and the first match wins: "/a/b/" must be
    // added before "/a/" to be reached.
    for (const QPair<QString, Handler> &folder : m_folderRoutes) {
        if (request.path.startsWith(folder.first))
            return folder.second;
    }
    return Handler();
}

void FakeHttpServer::OnNewConnection()
{
    // One signal can stand for several waiting connections, so the queue is emptied.
    while (QTcpSocket *socket = m_server.nextPendingConnection())
        new FakeHttpConnection(socket, this);
}

QString FakeHttpServer::RouteKey(const QByteArray &method, const QString &path)
{
    return QString::fromLatin1(method) + QLatin1Char(' ') + path;
}

FakeHttpConnection *FakeHttpServer::ConnectionOf(int requestId) const
{
    return m_connections.value(requestId).data();
}

} // namespace test
} // namespace Zentrova
