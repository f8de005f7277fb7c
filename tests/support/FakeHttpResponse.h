#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace Zentrova {
namespace test {

// What a fake server answers to one request, and how.
struct FakeHttpResponse
{
    enum Mode {
        // Status, headers and the whole body, after delayMs.
        Complete,
        // Nothing at all until the test calls Respond, Drop or the server goes.
        Held,
        // Status and headers announcing more body than is sent, then silence.
        StalledAfterHeaders,
        // The connection is closed without an answer.
        Dropped,
        // Chunked: status and headers, the body as first chunk, then whatever
        // the test pushes with PushChunk until EndStream.
        Stream,
        // Status and headers, then generatedBytes of the body repeated (endless
        // and chunked when negative), written only as the client takes it:
        // a body of gigabytes is never held, in the server either.
        Generated,
        // Status, headers and the whole body, kept back until the server's
        // ReleaseHeldBack with holdTag.
        HeldBack,
    };

    int status = 200;
    // Empty: the usual phrase of the status.
    QByteArray reason;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    int delayMs = 0;
    qint64 generatedBytes = 0;
    // The body goes out gzip-compressed with "Content-Encoding: gzip".
    bool gzip = false;
    Mode mode = Complete;
    // What a HeldBack answer waits for.
    QByteArray holdTag;

    FakeHttpResponse &SetHeader(const QByteArray &name, const QByteArray &value);
    FakeHttpResponse &Delay(int milliseconds);
    FakeHttpResponse &Gzipped();
    // A complete answer is kept back until released by tag; others stay as they are.
    FakeHttpResponse &HoldBack(const QByteArray &tag);

    static FakeHttpResponse Text(const QByteArray &body, int status = 200);
    static FakeHttpResponse Json(const QByteArray &json, int status = 200);
    static FakeHttpResponse Html(const QByteArray &html, int status = 200);
    static FakeHttpResponse Redirect(const QString &location, int status = 302);
    static FakeHttpResponse Hold();
    static FakeHttpResponse StallAfterHeaders(const QByteArray &partialBody = QByteArray(), int status = 200);
    static FakeHttpResponse Drop();
    static FakeHttpResponse ChunkedStream(const QByteArray &firstChunk = QByteArray());
    // bytes of pattern repeated, announced by Content-Length.
    static FakeHttpResponse Huge(qint64 bytes, const QByteArray &pattern);
    // pattern repeated in chunks until the client goes.
    static FakeHttpResponse Endless(const QByteArray &pattern);

    // gzip member of data, as a server's compressor writes it.
    static QByteArray Gzip(const QByteArray &data);
    // The status line and headers, with Content-Length or chunked framing.
    QByteArray Head(const QByteArray &sentBody, bool keepAlive) const;
};

} // namespace test
} // namespace Zentrova
