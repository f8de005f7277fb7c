#pragma once

#include "support/FakeHttpResponse.h"

#include <QHash>
#include <QString>

namespace Zentrova {
namespace test {

class FakeHttpServer;
struct FakeHttpRequest;

// The service server's skin folder: pictures served by file name below one
// path, and the odd answers a download has to survive. Names not put here
// answer 404.
class FakeSkinFolder
{
public:
    FakeSkinFolder(FakeHttpServer &server, const QString &folder);

    // The folder's address, ending in "/", as network.ini's skinurl names it.
    QString Url() const;
    // The path a request for name arrives at.
    QString PathOf(const QString &name) const;

    void PutPicture(const QString &name, const QByteArray &png);
    // Any answer for name: an empty body, a stalled one, an error status.
    void Put(const QString &name, const FakeHttpResponse &answer);
    void Remove(const QString &name);

    // A one-coloured PNG (rgb as 0xRRGGBB) of side × side pixels, so that tests can tell two versions apart.
    static QByteArray Png(quint32 rgb, int side = 24);
    // Black ('1') and white bars one pixel wide each, height pixels high: a code picture.
    static QByteArray Bars(const QByteArray &bars, int height);

private:
    FakeHttpResponse Answer(const FakeHttpRequest &request) const;
    static QByteArray PngOf(int width, int height, const QByteArray &rowPixels);
    static QByteArray BigEndian(quint32 value);
    static QByteArray PngChunk(const char *type, const QByteArray &data);

    FakeHttpServer &m_server;
    QString m_folder;
    QHash<QString, FakeHttpResponse> m_files;
};

} // namespace test
} // namespace Zentrova
