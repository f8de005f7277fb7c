/*
 * Collects form fields and files as pairs of head and data, and joins them into one multipart body
 * in the order they were added. Build draws the boundary and keeps it in m_boundary, where
 * ContentType reads it, so ask for the header after Build and anew after every further Build.
 */
#include "common/network/http/MultipartBody.h"

#include <QRandomGenerator>

namespace Zentrova {
namespace network {
namespace http {

namespace {

QByteArray RandomBoundary()
{
    // Twelve random bytes give 24 hex digits, 34 characters with the prefix.
    QByteArray random(12, Qt::Uninitialized);
    for (char &byte : random)
        byte = static_cast<char>(QRandomGenerator::global()->bounded(256));
    return QByteArrayLiteral("zvBoundary") + random.toHex();
}

} // namespace

void MultipartBody::AddText(const QByteArray &name, const QByteArray &value)
{
    m_parts.append({"Content-Disposition: form-data; name=\"" + HeaderSafe(name)
                        + "\"\r\nContent-Type: text/plain",
                    value});
}

void MultipartBody::AddFile(const QByteArray &name, const QString &fileName, const QString &contentType,
                            const QByteArray &data)
{
    m_parts.append({"Content-Disposition: form-data;name=\"" + HeaderSafe(name) + "\";filename=\""
                        + HeaderSafe(fileName.toUtf8()) + "\"\r\nContent-Type: " + contentType.toUtf8()
                        + "\r\nContent-Transfer-Encoding: binary",
                    data});
}

QByteArray MultipartBody::Build()
{
    // A boundary found inside a part would end that part early for the receiver, so another is
    // drawn.
    do
        m_boundary = RandomBoundary();
    while (OccursInParts(m_boundary));
    QByteArray body;
    for (const Part &part : m_parts)
        body += "--" + m_boundary + "\r\n" + part.head + "\r\n\r\n" + part.data + "\r\n";
    return body + "--" + m_boundary + "--\r\n";
}

QByteArray MultipartBody::ContentType() const
{
    return "multipart/form-data;boundary=" + m_boundary;
}

QByteArray MultipartBody::HeaderSafe(QByteArray text)
{
    // A quote would close the quoted name and a line break would begin a new header line.
    return text.replace('"', '_').replace('\r', '_').replace('\n', '_');
}

bool MultipartBody::OccursInParts(const QByteArray &boundary) const
{
    for (const Part &part : m_parts) {
        if (part.head.contains(boundary) || part.data.contains(boundary))
            return true;
    }
    return false;
}

} // namespace http
} // namespace network
} // namespace Zentrova
