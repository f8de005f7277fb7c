/*
 * Turns each posted form into a recorded call and a reply. Answer() is the path for every route
 * made by Serve(): it decodes the request and checks its signature, logs the call, emits
 * CallReceived, then picks the reply and lets Encode() wrap it. Subclasses supply the signing key
 * and may override how parameters are read and replies encoded.
 */
#include "support/FakeApiServer.h"

#include <QCryptographicHash>
#include <QTest>

namespace Zentrova {
namespace test {

const char *const FakeApiServer::BadSignatureCode = "13";
const char *const FakeApiServer::UnknownMethodCode = "3";

FakeApiServer::FakeApiServer(QObject *parent)
    : QObject(parent)
{
}

bool FakeApiServer::Listen()
{
    return m_http.Listen();
}

QString FakeApiServer::Serve(const QString &path)
{
    m_http.Route("POST", path, [this](const FakeHttpRequest &request) { return Answer(request); });
    return m_http.Url(path);
}

void FakeApiServer::SetMethodSigningKey(const QByteArray &method, const QByteArray &key)
{
    m_methodKeys.insert(method, key);
}

void FakeApiServer::On(const QByteArray &method, const Handler &handler)
{
    m_handlers.insert(method, handler);
}

void FakeApiServer::On(const QByteArray &method, const FakeApiReply &reply)
{
    // The lambda holds its own copy of reply and gives the same answer to every call.
    On(method, [reply](const FakeApiCall &) { return reply; });
}

const QList<FakeApiCall> &FakeApiServer::Calls() const
{
    return m_calls;
}

QList<FakeApiCall> FakeApiServer::CallsOf(const QByteArray &method) const
{
    QList<FakeApiCall> calls;
    for (const FakeApiCall &call : m_calls) {
        if (call.Method() == method)
            calls.append(call);
    }
    return calls;
}

FakeApiCall FakeApiServer::LastCall() const
{
    return m_calls.isEmpty() ? FakeApiCall() : m_calls.last();
}

void FakeApiServer::ClearCalls()
{
    m_calls.clear();
}

void FakeApiServer::ClearCallsAndRequests()
{
    ClearCalls();
    Http().ClearRequests();
}

bool FakeApiServer::WaitForCalls(int count, int timeoutMs) const
{
    // The count includes calls logged earlier, so clear them first to wait for new ones.
    return QTest::qWaitFor([this, count] { return m_calls.size() >= count; }, timeoutMs);
}

FakeHttpServer &FakeApiServer::Http()
{
    return m_http;
}

QByteArray FakeApiServer::SignatureOf(const QMap<QByteArray, QByteArray> &params, const QByteArray &key)
{
    QByteArray input = key;
    // QMap iterates in key order, so the order of sending does not matter: with key "K", b=2, a=1
    // and a sign, the input is "Ka1b2K".
    for (auto it = params.cbegin(); it != params.cend(); ++it) {
        if (it.key() != "sign")
            input += it.key() + it.value();
    }
    input += key;
    return QCryptographicHash::hash(input, QCryptographicHash::Md5).toHex().toUpper();
}

QByteArray FakeApiServer::ReadParamJson(const QByteArray &, const QByteArray &sent) const
{
    return sent;
}

FakeHttpResponse FakeApiServer::Encode(const FakeApiCall &, const FakeApiReply &reply) const
{
    return reply.http;
}

FakeHttpResponse FakeApiServer::Answer(const FakeHttpRequest &request)
{
    const FakeApiCall call = Decode(request);
    // Logging comes before ReplyTo(), so a handler already finds its own call in Calls(), and
    // refused calls are logged too. The local copy stays valid if a slot clears the log.
    m_calls.append(call);
    emit CallReceived(call);
    return Encode(call, ReplyTo(call));
}

FakeApiCall FakeApiServer::Decode(const FakeHttpRequest &request) const
{
    FakeApiCall call;
    call.path = request.path;
    call.body = request.body;
    call.acceptEncoding = request.Header("Accept-Encoding");
    call.params = request.Form();
    const QList<FakeMultipartPart> parts = request.Parts();
    for (const FakeMultipartPart &part : parts) {
        if (part.hasFileName)
            call.files.append(part);
        else
            call.keys.append(part.name);
    }
    // Without multipart parts the names are cut from the raw body, since the params map has lost
    // the order of sending.
    if (parts.isEmpty()) {
        for (const QByteArray &field : request.body.split('&'))
            call.keys.append(field.left(field.indexOf('=')));
    }
    // Only paramJson takes the converted text; params keeps the value as sent, and the signature
    // below is computed over that.
    call.paramJson = ReadParamJson(call.Method(), call.Param("zeltro_param_json"));
    const QByteArray key = m_methodKeys.contains(call.Method()) ? m_methodKeys.value(call.Method()) : SigningKey();
    // The comparison is exact: a missing sign or one in lower-case hex does not match the
    // upper-case digest.
    call.signatureValid = call.Param("sign") == SignatureOf(call.params, key);
    return call;
}

FakeApiReply FakeApiServer::ReplyTo(const FakeApiCall &call) const
{
    // The signature is judged first, so a badly signed call of an unknown method gets
    // BadSignatureCode.
    if (!call.signatureValid)
        return FakeApiReply::Error(BadSignatureCode, QStringLiteral("invalid signature"));
    // value() gives an empty function for a method without a handler. The copy also keeps the
    // handler alive if it replaces itself through On() while running.
    const Handler handler = m_handlers.value(call.Method());
    if (!handler)
        return FakeApiReply::Error(UnknownMethodCode, QStringLiteral("unknown method"));
    return handler(call);
}

} // namespace test
} // namespace Zentrova
