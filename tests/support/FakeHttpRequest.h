#pragma once

#include "support/FakeMultipartPart.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QUrlQuery>

namespace Zentrova {
namespace test {

// One request as a fake server received it, for handlers and assertions.
struct FakeHttpRequest
{
    // Unique per server; Respond, PushChunk, EndStream and Drop name a held request by it.
    int id = 0;
    QByteArray method;
    // Decoded path without the query, such as "/api/run".
    QString path;
    QUrlQuery query;
    // The request target as sent, path and query still encoded.
    QByteArray target;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    // The value of a header, name compared without case; empty when absent.
    QByteArray Header(const QByteArray &name) const;
    bool HasHeader(const QByteArray &name) const;
    // A form-encoded body (or, for an empty body, the query) as decoded byte
    // values ordered by key, the way the gateway signs them. For a multipart
    // body: its parts without file name.
    QMap<QByteArray, QByteArray> Form() const;
    // The parts of a multipart/form-data body in the order sent; empty for other bodies.
    QList<FakeMultipartPart> Parts() const;
};

} // namespace test
} // namespace Zentrova
