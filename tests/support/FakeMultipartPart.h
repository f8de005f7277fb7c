#pragma once

#include <QByteArray>
#include <QList>

namespace Zentrova {
namespace test {

// One part of a multipart/form-data body as a fake server read it.
struct FakeMultipartPart
{
    // The part's header lines exactly as sent, joined by "\r\n".
    QByteArray head;
    QByteArray name;
    QByteArray fileName;
    bool hasFileName = false;
    QByteArray contentType;
    QByteArray data;

    // The boundary of a "multipart/form-data;boundary=..." header; empty for other types.
    static QByteArray BoundaryOf(const QByteArray &contentType);
    // The parts of body; empty when it does not use boundary.
    static QList<FakeMultipartPart> Parse(const QByteArray &boundary, const QByteArray &body);
};

} // namespace test
} // namespace Zentrova
