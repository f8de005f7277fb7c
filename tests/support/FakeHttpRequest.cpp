/*
 * Decodes a stored request on demand: headers are searched in the order sent, and the body is
 * parsed anew on each call, as multipart when the Content-Type yields a boundary and as form
 * fields otherwise.
 */
#include "support/FakeHttpRequest.h"

namespace Zentrova {
namespace test {

namespace {

QByteArray FormDecode(QByteArray encoded)
{
    // Plus signs are replaced first, so that an encoded one survives: "a+b%2Bc" becomes "a b+c".
    return QByteArray::fromPercentEncoding(encoded.replace('+', ' '));
}

int FindHeader(const QList<QPair<QByteArray, QByteArray>> &headers, const QByteArray &name)
{
    for (int i = 0; i < headers.size(); ++i) {
        // When a header is repeated, the first one counts.
        if (headers.at(i).first.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace

QByteArray FakeHttpRequest::Header(const QByteArray &name) const
{
    const int index = FindHeader(headers, name);
    return index < 0 ? QByteArray() : headers.at(index).second;
}

bool FakeHttpRequest::HasHeader(const QByteArray &name) const
{
    return FindHeader(headers, name) >= 0;
}

QList<FakeMultipartPart> FakeHttpRequest::Parts() const
{
    return FakeMultipartPart::Parse(FakeMultipartPart::BoundaryOf(Header("Content-Type")), body);
}

QMap<QByteArray, QByteArray> FakeHttpRequest::Form() const
{
    const QByteArray boundary = FakeMultipartPart::BoundaryOf(Header("Content-Type"));
    if (!boundary.isEmpty()) {
        QMap<QByteArray, QByteArray> fields;
        for (const FakeMultipartPart &part : FakeMultipartPart::Parse(boundary, body)) {
            if (!part.hasFileName)
                fields.insert(part.name, part.data);
        }
        return fields;
    }
    const int question = target.indexOf('?');
    // Taken from the raw target, because the fields are split before they are decoded; an encoded
    // "&" thus stays inside its value.
    const QByteArray query = question < 0 ? QByteArray() : target.mid(question + 1);
    const QByteArray form = body.isEmpty() ? query : body;
    QMap<QByteArray, QByteArray> fields;
    for (const QByteArray &field : form.split('&')) {
        if (field.isEmpty())
            continue;
        // Only the first "=" separates, so "k=ab==" keeps the value "ab==". A repeated key keeps
        // its last value.
        const int equals = field.indexOf('=');
        if (equals < 0)
            fields.insert(FormDecode(field), QByteArray());
        else
            fields.insert(FormDecode(field.left(equals)), FormDecode(field.mid(equals + 1)));
    }
    return fields;
}

} // namespace test
} // namespace Zentrova
