/*
 * Turns a launch record into one printable argument and back: fields to a stream, compression,
 * Base64, then the same three steps undone in reverse. Both directions must name the items in the
 * same order, since the stream holds no field names. Reading fills a local record, which replaces
 * the caller's only after every check has passed.
 */
#include "common/core/plugin/LaunchRecord.h"

#include <QDataStream>
#include <QtEndian>

namespace Zentrova {
namespace core {
namespace plugin {

namespace {

// A record is a few hundred bytes; the cap keeps a forged length from
// making qUncompress allocate gigabytes.
const quint32 kMaxRecordBytes = 1024 * 1024;

QByteArray Uncompress(const QByteArray &compressed)
{
    // qCompress puts the uncompressed length in front as four big-endian bytes, so shorter input
    // has no length to read. The bytes 00 10 00 00 give 1048576 and pass; 00 10 00 01 is refused.
    if (compressed.size() < 4 || qFromBigEndian<quint32>(compressed.constData()) > kMaxRecordBytes)
        return QByteArray();
    return qUncompress(compressed);
}

} // namespace

QByteArray LaunchRecord::ToArgument() const
{
    PluginInfo streamed = plugin;
    streamed.app_secret_key.clear();
    streamed.start_url.clear();
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_4_8);
    out << qint32(parentWindow) << uid << nickname << assistantId << version << QString() << channel << streamed
        << shellPid;
    return qCompress(payload).toBase64();
}

bool LaunchRecord::FromArgument(const QByteArray &argument, LaunchRecord &record)
{
    const QByteArray::FromBase64Result decoded =
        QByteArray::fromBase64Encoding(argument, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return false;
    const QByteArray payload = Uncompress(decoded.decoded);
    if (payload.isEmpty())
        return false;
    QDataStream in(payload);
    in.setVersion(QDataStream::Qt_4_8);
    LaunchRecord read;
    qint32 parentWindow = 0;
    in >> parentWindow >> read.uid >> read.nickname >> read.assistantId >> read.version >> read.token >> read.channel
        >> read.plugin >> read.shellPid;
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return false;
    read.parentWindow = parentWindow;
    record = read;
    return true;
}

} // namespace plugin
} // namespace core
} // namespace Zentrova
