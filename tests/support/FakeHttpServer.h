#pragma once

#include "support/FakeHttpRequest.h"
#include "support/FakeHttpResponse.h"
#include "support/FakeTcpListener.h"

#include <QHash>
#include <QObject>
#include <QPointer>

#include <functional>

namespace Zentrova {
namespace test {

class FakeHttpConnection;

// An HTTP/1.1 server on 127.0.0.1 and a free port, running in the test's own
// event loop. Routes map a method and a path to a canned response or to a
// handler; every request is kept in a log for assertions. Held and streamed
// answers are completed later by request id. Unknown routes answer 404.
class FakeHttpServer : public QObject
{
    Q_OBJECT

public:
    typedef std::function<FakeHttpResponse(const FakeHttpRequest &)> Handler;

    explicit FakeHttpServer(QObject *parent = nullptr);

    bool Listen();
    // Serves over TLS with this certificate from now on.
    void UseTls(const QSslCertificate &certificate, const QSslKey &key);
    quint16 Port() const;
    // "http://127.0.0.1:<port>" ("https" with TLS) followed by pathAndQuery.
    QString Url(const QString &pathAndQuery = QStringLiteral("/")) const;

    // method "*" serves every method; a later route for the same key replaces the earlier.
    void Route(const QByteArray &method, const QString &path, const Handler &handler);
    void Route(const QByteArray &method, const QString &path, const FakeHttpResponse &response);
    // Every path below folder (which ends in "/") that has no route of its
    // own, whatever the method: a folder of files served by name.
    void RouteFolder(const QString &folder, const Handler &handler);
    // firstPath, firstPath/1, ... firstPath/<hops-1> each redirect to the next
    // (any method); the last one to target: hops redirections in all.
    void RouteRedirectChain(const QString &firstPath, int hops, const QString &target, int status = 302);

    const QList<FakeHttpRequest> &Requests() const;
    QList<FakeHttpRequest> RequestsTo(const QString &path) const;
    void ClearRequests();
    // Runs the event loop until the log holds count requests; false on time-out.
    bool WaitForRequests(int count, int timeoutMs = 5000) const;

    // Completing a Held, StalledAfterHeaders or Stream answer of the request with this id.
    void Respond(int requestId, const FakeHttpResponse &response);
    void PushChunk(int requestId, const QByteArray &data);
    void EndStream(int requestId);
    void Drop(int requestId);
    // Sends every answer held back with tag.
    void ReleaseHeldBack(const QByteArray &tag);

    // Called by a connection for each request it has read.
    FakeHttpResponse Dispatch(FakeHttpRequest &request, FakeHttpConnection *connection);

signals:
    // Emitted when a request arrived, before its route answers.
    void RequestReceived(const Zentrova::test::FakeHttpRequest &request);

private slots:
    void OnNewConnection();

private:
    static QString RouteKey(const QByteArray &method, const QString &path);
    Handler HandlerOf(const FakeHttpRequest &request) const;
    FakeHttpConnection *ConnectionOf(int requestId) const;

    FakeTcpListener m_server;
    QHash<QString, Handler> m_routes;
    QList<QPair<QString, Handler>> m_folderRoutes;
    QList<FakeHttpRequest> m_requests;
    QHash<int, QPointer<FakeHttpConnection>> m_connections;
    int m_nextId = 1;
};

} // namespace test
} // namespace Zentrova
