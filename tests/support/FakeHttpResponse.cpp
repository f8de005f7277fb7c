/*
 * Describes answers without sending them: the factories choose a mode and fill in the fields it
 * needs, and the chained setters adjust the result. FakeHttpConnection later reads the mode to
 * decide how to send, and calls Head with the bytes that really go out. Head derives the body's
 * framing from the mode, so a new mode needs handling in both places.
 */
#include "support/FakeHttpResponse.h"

#include "support/Deflate.h"

#include <zlib.h>

namespace Zentrova {
namespace test {

namespace {

// Used only when the answer has no reason of its own. Codes not listed still get a phrase, so the
// status line stays complete.
QByteArray ReasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 307: return "Temporary Redirect";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

} // namespace

FakeHttpResponse &FakeHttpResponse::SetHeader(const QByteArray &name, const QByteArray &value)
{
    // Appends without replacing, so a name set twice is sent twice.
    headers.append(qMakePair(name, value));
    return *this;
}

FakeHttpResponse &FakeHttpResponse::Delay(int milliseconds)
{
    // Honoured only for a Complete answer; the connection does not wait for it in other modes.
    delayMs = milliseconds;
    return *this;
}

FakeHttpResponse &FakeHttpResponse::Gzipped()
{
    // Only marks the answer. The body stays plain until the connection compresses it while sending
    // a complete answer.
    gzip = true;
    return *this;
}

FakeHttpResponse &FakeHttpResponse::HoldBack(const QByteArray &tag)
{
    // Other modes already decide when and how they finish, so they are left as they are and the
    // tag is dropped.
    if (mode == Complete) {
        mode = HeldBack;
        holdTag = tag;
    }
    return *this;
}

FakeHttpResponse FakeHttpResponse::Text(const QByteArray &body, int status)
{
    FakeHttpResponse response;
    response.status = status;
    response.body = body;
    return response.SetHeader("Content-Type", "text/plain; charset=utf-8");
}

FakeHttpResponse FakeHttpResponse::Json(const QByteArray &json, int status)
{
    FakeHttpResponse response;
    response.status = status;
    response.body = json;
    return response.SetHeader("Content-Type", "application/json; charset=utf-8");
}

FakeHttpResponse FakeHttpResponse::Html(const QByteArray &html, int status)
{
    FakeHttpResponse response;
    response.status = status;
    response.body = html;
    return response.SetHeader("Content-Type", "text/html; charset=utf-8");
}

FakeHttpResponse FakeHttpResponse::Redirect(const QString &location, int status)
{
    FakeHttpResponse response;
    response.status = status;
    return response.SetHeader("Location", location.toUtf8());
}

FakeHttpResponse FakeHttpResponse::Hold()
{
    FakeHttpResponse response;
    response.mode = Held;
    return response;
}

FakeHttpResponse FakeHttpResponse::StallAfterHeaders(const QByteArray &partialBody, int status)
{
    FakeHttpResponse response;
    response.status = status;
    response.body = partialBody;
    response.mode = StalledAfterHeaders;
    return response;
}

FakeHttpResponse FakeHttpResponse::Drop()
{
    FakeHttpResponse response;
    response.mode = Dropped;
    return response;
}

FakeHttpResponse FakeHttpResponse::ChunkedStream(const QByteArray &firstChunk)
{
    FakeHttpResponse response;
    response.body = firstChunk;
    response.mode = Stream;
    return response;
}

FakeHttpResponse FakeHttpResponse::Huge(qint64 bytes, const QByteArray &pattern)
{
    FakeHttpResponse response;
    // Only the pattern is kept; the connection repeats it while sending, so the size costs no
    // memory here.
    response.body = pattern;
    response.generatedBytes = bytes;
    response.mode = Generated;
    return response;
}

FakeHttpResponse FakeHttpResponse::Endless(const QByteArray &pattern)
{
    // A negative count means no end, which makes Head choose chunked encoding, as no length can be
    // announced.
    return Huge(-1, pattern);
}

QByteArray FakeHttpResponse::Gzip(const QByteArray &data)
{
    // In zlib's convention, adding 16 to the window bits asks for a gzip header and trailer
    // instead of the zlib ones.
    return Deflate(data, 16 + MAX_WBITS);
}

// The length comes from sentBody and not from the body member, because compression changes it.
QByteArray FakeHttpResponse::Head(const QByteArray &sentBody, bool keepAlive) const
{
    const QByteArray phrase = reason.isEmpty() ? ReasonPhrase(status) : reason;
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + ' ' + phrase + "\r\n";
    for (const auto &header : headers)
        head += header.first + ": " + header.second + "\r\n";
    if (gzip)
        head += "Content-Encoding: gzip\r\n";
    // The framing must match how the connection writes. A stalled answer announces 1024 bytes more
    // than it sends, so a 10-byte body claims 1034 and the client keeps waiting. A generated
    // answer of known size announces its full count, although sentBody is empty.
    if (mode == Stream || (mode == Generated && generatedBytes < 0))
        head += "Transfer-Encoding: chunked\r\n";
    else if (mode == Generated)
        head += "Content-Length: " + QByteArray::number(generatedBytes) + "\r\n";
    else if (mode == StalledAfterHeaders)
        head += "Content-Length: " + QByteArray::number(sentBody.size() + 1024) + "\r\n";
    else
        head += "Content-Length: " + QByteArray::number(sentBody.size()) + "\r\n";
    // Tells the client what FinishExchange will do with the connection after this answer.
    head += keepAlive ? "Connection: keep-alive\r\n" : "Connection: close\r\n";
    return head + "\r\n";
}

} // namespace test
} // namespace Zentrova
