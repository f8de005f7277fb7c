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
// refused past the limit of every other picture of the program. The page
// gets only once it came whole the gate's plain PNG copy of it, made from
// the checked pixels; a refused picture ends in an error, which the page
// shows as a broken picture.
class BoundedPictureReply : public ForwardedReply
{
    Q_OBJECT

public:
    // inner: the reply for the picture (from the web or a file), deleted
    // with this one.
    explicit BoundedPictureReply(QNetworkReply *inner, QObject *parent = nullptr);

private:
    bool TakePiece(const QByteArray &piece);
    void OnFinished();

    network::http::BoundedReply *m_bound = nullptr;
};

// Replaces picture by the gate's plain PNG copy of it; false when the gate
// refuses it, the refusal then logged and returned in refusal.
bool TakeCheckedCopy(QByteArray *picture, const QUrl &address, QString *refusal);
// An address as a log line holds it: a data: one may carry a whole picture.
const int kLoggedAddressChars = 200;
QString LoggedAddress(const QUrl &address);
// text, logged as a refusal.
QString LoggedRefusal(const QString &text);

} // namespace webpictures
} // namespace Zentrova
