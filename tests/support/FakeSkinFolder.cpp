/*
 * Serves a changeable set of files below one path of the fake HTTP server and builds the PNGs to
 * put there. One folder route hands requests to Answer, which looks the name up in m_files at that
 * moment, so Put and Remove take effect with the next request and leave the routes alone.
 */
#include "support/FakeSkinFolder.h"

#include "support/Deflate.h"
#include "support/FakeHttpServer.h"

#include <QtEndian>

#include <zlib.h>

namespace Zentrova {
namespace test {

FakeSkinFolder::FakeSkinFolder(FakeHttpServer &server, const QString &folder)
    : m_server(server)
    , m_folder(folder)
{
    // The handler keeps this pointer, so the object has to stay alive and in place as long as the
    // server can call it.
    m_server.RouteFolder(m_folder, [this](const FakeHttpRequest &request) { return Answer(request); });
}

QString FakeSkinFolder::Url() const
{
    return m_server.Url(m_folder);
}

QString FakeSkinFolder::PathOf(const QString &name) const
{
    return m_folder + name;
}

void FakeSkinFolder::PutPicture(const QString &name, const QByteArray &png)
{
    FakeHttpResponse answer = FakeHttpResponse::Text(png);
    // Whatever headers Text has set are dropped, leaving the picture type as the one header.
    answer.headers.clear();
    answer.SetHeader("Content-Type", "image/png");
    Put(name, answer);
}

void FakeSkinFolder::Put(const QString &name, const FakeHttpResponse &answer)
{
    m_files.insert(name, answer);
}

void FakeSkinFolder::Remove(const QString &name)
{
    m_files.remove(name);
}

QByteArray FakeSkinFolder::Png(quint32 rgb, int side)
{
    QByteArray pixels;
    for (int x = 0; x < side; ++x)
        pixels += QByteArray(1, char(rgb >> 16)) + char(rgb >> 8) + char(rgb);
    return PngOf(side, side, pixels);
}

QByteArray FakeSkinFolder::Bars(const QByteArray &bars, int height)
{
    QByteArray pixels;
    for (const char bar : bars)
        pixels += QByteArray(3, bar == '1' ? '\0' : '\xff');
    return PngOf(bars.size(), height, pixels);
}

QByteArray FakeSkinFolder::PngOf(int width, int height, const QByteArray &rowPixels)
{
    // A PNG scan line starts with a filter byte; 0 means unfiltered, so one row can be repeated
    // for the whole height.
    const QByteArray row = QByteArray(1, '\0') + rowPixels;
    // Width, height, 8 bits per sample, true colour, then the default methods.
    const QByteArray header = BigEndian(width) + BigEndian(height) + QByteArray("\x08\x02\x00\x00\x00", 5);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", header)
           + PngChunk("IDAT", Deflate(row.repeated(height), MAX_WBITS)) + PngChunk("IEND", QByteArray());
}

QByteArray FakeSkinFolder::BigEndian(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

QByteArray FakeSkinFolder::PngChunk(const char *type, const QByteArray &data)
{
    // The checksum covers type and data but not the length, and the length counts the data alone:
    // 13 for IHDR.
    const QByteArray typed = QByteArray(type, 4) + data;
    const uLong crc = crc32(0L, reinterpret_cast<const Bytef *>(typed.constData()), uInt(typed.size()));
    return BigEndian(quint32(data.size())) + typed + BigEndian(quint32(crc));
}

FakeHttpResponse FakeSkinFolder::Answer(const FakeHttpRequest &request) const
{
    // With the folder "/skin/", a request for "/skin/a.png" looks up "a.png".
    const QString name = request.path.mid(m_folder.size());
    return m_files.value(name, FakeHttpResponse::Text("not found", 404));
}

} // namespace test
} // namespace Zentrova
