/*
 * Builds the answers a handler can return, each factory filling in the HTTP response and whether
 * it counts as JSON. Response() and Error() end in Json(), which sets isJson, while Raw() and
 * Empty() go through Transport(), which leaves it false. Delay() and Echo() change the reply in
 * place and return it, so they can be chained.
 */
#include "support/FakeApiReply.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace Zentrova {
namespace test {

FakeApiReply FakeApiReply::Json(const QByteArray &json)
{
    FakeApiReply reply;
    reply.http = FakeHttpResponse::Json(json);
    reply.isJson = true;
    return reply;
}

FakeApiReply FakeApiReply::Response(const QByteArray &name, const QByteArray &members)
{
    // members must already be JSON: name "a" with members {"x":1} gives {"a":{"x":1}}.
    return Json("{\"" + name + "\":" + members + '}');
}

FakeApiReply FakeApiReply::Response(const QByteArray &name, const QJsonObject &members)
{
    return Response(name, QJsonDocument(members).toJson(QJsonDocument::Compact));
}

FakeApiReply FakeApiReply::Error(const QByteArray &code, const QString &description)
{
    const QJsonObject error{{QStringLiteral("code"), QString::fromLatin1(code)},
                            {QStringLiteral("zh_desc"), description}};
    return Json(QJsonDocument(QJsonObject{{QStringLiteral("error_response"), error}}).toJson(QJsonDocument::Compact));
}

FakeApiReply FakeApiReply::Raw(const QByteArray &body, int status)
{
    return Transport(FakeHttpResponse::Text(body, status));
}

FakeApiReply FakeApiReply::Empty()
{
    return Raw(QByteArray());
}

FakeApiReply FakeApiReply::Transport(const FakeHttpResponse &response)
{
    FakeApiReply reply;
    reply.http = response;
    return reply;
}

FakeApiReply &FakeApiReply::Delay(int milliseconds)
{
    http.Delay(milliseconds);
    return *this;
}

FakeApiReply &FakeApiReply::Echo(const QByteArray &timestamp)
{
    echo = timestamp;
    // The flag lets an empty echo be told from no echo at all.
    hasEcho = true;
    return *this;
}

} // namespace test
} // namespace Zentrova
