#pragma once

#include "support/FakeHttpResponse.h"

#include <QJsonObject>
#include <QString>

namespace Zentrova {
namespace test {

// What a fake API server answers to one call. JSON replies of a method the
// service server encrypts go out encrypted with the "##" echo of the call's
// time stamp; raw replies go out as they are.
struct FakeApiReply
{
    FakeHttpResponse http;
    // JSON that the server may encrypt; false for raw bodies and transport answers.
    bool isJson = false;
    // Set: echoed in place of the call's time stamp.
    QByteArray echo;
    bool hasEcho = false;

    // The JSON text as it stands.
    static FakeApiReply Json(const QByteArray &json);
    // {"<name>":<members>}: name is the response object, such as "zentrova.server.time_response".
    static FakeApiReply Response(const QByteArray &name, const QByteArray &members);
    static FakeApiReply Response(const QByteArray &name, const QJsonObject &members);
    // {"error_response":{"code":"<code>","zh_desc":"<description>"}}.
    static FakeApiReply Error(const QByteArray &code, const QString &description);
    // A body sent as it is (never encrypted), with any status.
    static FakeApiReply Raw(const QByteArray &body, int status = 200);
    static FakeApiReply Empty();
    // Any HTTP answer of FakeHttpServer (dropped, held, stalled connections).
    static FakeApiReply Transport(const FakeHttpResponse &response);

    FakeApiReply &Delay(int milliseconds);
    FakeApiReply &Echo(const QByteArray &timestamp);
};

} // namespace test
} // namespace Zentrova
