#pragma once

#include "webpictures/ForwardedReply.h"

#include <QByteArray>

namespace Zentrova {
namespace network {
namespace http {
class BoundedReply;
} // namespace http
} // namespace network

namespace webpictures {

// A picture as a page receives it: the body of a reply asked for as it is
// (left to itself, Qt asks for gzip and inflates it without a limit),
// refused past the limit of every other picture of the program, with its
// headers as the server sent them. The page gets the body only once it came
// whole and the picture gate let it through; a refused picture ends in an
// error, which the page shows as a broken picture.
class BoundedPictureReply : public ForwardedReply
{
    Q_OBJECT

public:
    // inner: the reply for the picture (from the web or a file), deleted
    // with this one.
    explicit BoundedPictureReply(QNetworkReply *inner, QObject *parent = nullptr);

    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;

private:
    bool TakePiece(const QByteArray &piece);
    void OnMetaData();
    void OnFinished();

    network::http::BoundedReply *m_bound = nullptr;
    QByteArray m_buffer;
};

// What a page receives of a picture: nothing when the gate refuses it, the
// refusal then logged and returned in refusal.
bool PassesGate(const QByteArray &picture, const QUrl &address, QString *refusal);
// An address as a log line holds it: a data: one may carry a whole picture.
const int kLoggedAddressChars = 200;
QString LoggedAddress(const QUrl &address);
// text, logged as a refusal.
QString LoggedRefusal(const QString &text);
// Moves up to maxSize bytes from buffer to data; -1 at the end of a finished reply.
qint64 TakeBuffered(QByteArray &buffer, char *data, qint64 maxSize, bool finished);

} // namespace webpictures
} // namespace Zentrova
