#pragma once

#include "support/FakeApiCall.h"
#include "support/FakeApiReply.h"
#include "support/FakeHttpServer.h"

#include <QHash>
#include <QObject>

#include <functional>

namespace Zentrova {
namespace test {

// A fake server of signed form requests on 127.0.0.1: it reads the form body
// (url-encoded or multipart) as sent, checks the signature with its signing key, routes by the "method"
// parameter to a handler and keeps every call for assertions. Calls with a bad
// signature and calls of methods without handler answer an error object.
class FakeApiServer : public QObject
{
    Q_OBJECT

public:
    typedef std::function<FakeApiReply(const FakeApiCall &)> Handler;

    // Codes of the error objects the server answers itself.
    static const char *const BadSignatureCode;
    static const char *const UnknownMethodCode;

    explicit FakeApiServer(QObject *parent = nullptr);

    bool Listen();
    // Serves calls posted to path and answers the full url of it.
    QString Serve(const QString &path);

    // Calls of method are checked with key in place of the server's signing key.
    void SetMethodSigningKey(const QByteArray &method, const QByteArray &key);

    // A later handler for the same method replaces the earlier one.
    void On(const QByteArray &method, const Handler &handler);
    void On(const QByteArray &method, const FakeApiReply &reply);

    const QList<FakeApiCall> &Calls() const;
    QList<FakeApiCall> CallsOf(const QByteArray &method) const;
    // The latest call; a default call when there was none.
    FakeApiCall LastCall() const;
    void ClearCalls();
    // The calls and the raw requests so far: a long run's record of them
    // would grow and make its later rounds dearer.
    void ClearCallsAndRequests();
    // Runs the event loop until count calls arrived; false on time-out.
    bool WaitForCalls(int count, int timeoutMs = 5000) const;

    // The HTTP server underneath, for routes of other kinds.
    FakeHttpServer &Http();

    // Upper-case hex MD5 of key, every parameter but "sign" as key and value in
    // byte order of the keys, and key again.
    static QByteArray SignatureOf(const QMap<QByteArray, QByteArray> &params, const QByteArray &key);

signals:
    // Emitted for every call as it is logged, before its handler answers.
    void CallReceived(const Zentrova::test::FakeApiCall &call);

protected:
    virtual QByteArray SigningKey() const = 0;
    // The parameter JSON of a call as the handler should see it.
    virtual QByteArray ReadParamJson(const QByteArray &method, const QByteArray &sent) const;
    // The HTTP answer that carries reply.
    virtual FakeHttpResponse Encode(const FakeApiCall &call, const FakeApiReply &reply) const;

private:
    FakeHttpResponse Answer(const FakeHttpRequest &request);
    FakeApiCall Decode(const FakeHttpRequest &request) const;
    FakeApiReply ReplyTo(const FakeApiCall &call) const;

    FakeHttpServer m_http;
    QHash<QByteArray, Handler> m_handlers;
    QList<FakeApiCall> m_calls;
    QHash<QByteArray, QByteArray> m_methodKeys;
};

} // namespace test
} // namespace Zentrova
