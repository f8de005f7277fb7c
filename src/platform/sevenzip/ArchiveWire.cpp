/*
 * Turns a request for the decoder host into bytes and back, with the same fields in the same order
 * on both sides, since the stream carries no field names.
 */
#include "platform/sevenzip/ArchiveWire.h"

#include <QDataStream>

namespace Zentrova {
namespace archive {
namespace ArchiveWire {

QByteArray WriteRequest(const Request &request)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << request.libraryPath << request.outputFolder << request.archivePath << request.includedFolders
        << request.limits.maxBytes << request.limits.maxItems << request.limits.maxHeaderBytes;
    return bytes;
}

bool ReadRequest(const QByteArray &bytes, Request &request)
{
    QDataStream in(bytes);
    in >> request.libraryPath >> request.outputFolder >> request.archivePath >> request.includedFolders
        >> request.limits.maxBytes >> request.limits.maxItems >> request.limits.maxHeaderBytes;
    // Bytes left over fail the read just as missing ones do; the request may then be partly
    // filled.
    return in.status() == QDataStream::Ok && in.atEnd();
}

} // namespace ArchiveWire
} // namespace archive
} // namespace Zentrova
