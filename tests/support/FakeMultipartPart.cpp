/*
 * Reads a multipart/form-data body by plain byte searches. BoundaryOf takes the boundary out of
 * the content type, Parse cuts the body at the delimiters, and ReadPart divides each segment into
 * header lines and data.
 */
#include "support/FakeMultipartPart.h"

namespace Zentrova {
namespace test {

namespace {

// The value of attribute="..." in a Content-Disposition line.
bool DispositionValue(const QByteArray &line, const QByteArray &attribute, QByteArray &value)
{
    const QByteArray start = attribute + "=\"";
    int at = line.indexOf(start);
    // A search for name=" also hits the end of filename=", so a match counts only after a ';' or a
    // space.
    while (at > 0 && line.at(at - 1) != ';' && line.at(at - 1) != ' ')
        at = line.indexOf(start, at + 1);
    if (at < 0)
        return false;
    const int from = at + start.size();
    value = line.mid(from, line.indexOf('"', from) - from);
    return true;
}

FakeMultipartPart ReadPart(const QByteArray &segment)
{
    FakeMultipartPart part;
    const int split = segment.indexOf("\r\n\r\n");
    part.head = segment.left(split);
    part.data = segment.mid(split + 4);
    for (const QByteArray &line : part.head.split('\n')) {
        // Splitting at '\n' leaves a '\r' on the line, which trimming takes off.
        const QByteArray trimmed = line.trimmed();
        if (trimmed.toLower().startsWith("content-disposition:")) {
            DispositionValue(trimmed, "name", part.name);
            part.hasFileName = DispositionValue(trimmed, "filename", part.fileName);
        } else if (trimmed.toLower().startsWith("content-type:")) {
            // Only the comparison is lower-cased; the value keeps its case.
            part.contentType = trimmed.mid(int(qstrlen("content-type:"))).trimmed();
        }
    }
    return part;
}

} // namespace

QByteArray FakeMultipartPart::BoundaryOf(const QByteArray &contentType)
{
    if (!contentType.toLower().startsWith("multipart/form-data"))
        return QByteArray();
    const int at = contentType.indexOf("boundary=");
    return at < 0 ? QByteArray() : contentType.mid(at + 9).trimmed().replace('"', QByteArray());
}

QList<FakeMultipartPart> FakeMultipartPart::Parse(const QByteArray &boundary, const QByteArray &body)
{
    QList<FakeMultipartPart> parts;
    const QByteArray delimiter = "--" + boundary;
    if (boundary.isEmpty() || !body.startsWith(delimiter))
        return parts;
    int from = delimiter.size();
    // A line break after a delimiter announces another part; the closing "--" ends the loop.
    while (body.mid(from, 2) == "\r\n") {
        const int next = body.indexOf("\r\n" + delimiter, from);
        if (next < 0)
            break;
        // With boundary X, the body "--X\r\nA\r\n--X--" has from 3 and next 6, which cuts out "A";
        // from then becomes 11, at the closing "--". The line break before a delimiter is not part
        // of the data.
        parts.append(ReadPart(body.mid(from + 2, next - from - 2)));
        from = next + 2 + delimiter.size();
    }
    return parts;
}

} // namespace test
} // namespace Zentrova
