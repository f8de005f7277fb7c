/*
 * Posts a request and blocks in a local event loop until the reply finishes, gathering the body in
 * pieces as it arrives. Other events of the calling thread are still handled meanwhile.
 */
#include "BarePost.h"

#include "common/network/http/BoundedReply.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>

using Zentrova::network::http::BoundedReply;

void BoundReadBuffer(QNetworkReply *reply)
{
    reply->setReadBufferSize(BoundedReply::kReadChunk);
    QMetaObject::invokeMethod(
        reply, [reply] { reply->setReadBufferSize(BoundedReply::kReadChunk); }, Qt::QueuedConnection);
}

QByteArray BarePost(QNetworkAccessManager &manager, const QNetworkRequest &request, const QByteArray &body,
                    qint64 limit)
{
    QNetworkReply *reply = manager.post(request, body);
    BoundReadBuffer(reply);
    QByteArray answer;
    // Read until a read comes back empty: only then does Qt send more.
    const auto take = [reply, &answer, limit] {
        for (QByteArray piece = reply->readAll(); !piece.isEmpty(); piece = reply->readAll()) {
            answer += piece;
            if (answer.size() > limit) {
                // Aborting sets an error on the reply and makes it finish, which also ends the
                // event loop below.
                reply->abort();
                return;
            }
        }
    };
    QObject::connect(reply, &QNetworkReply::readyRead, take);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    // Picks up what is still buffered when the reply finishes. The error is checked after this, so
    // going past the limit here also yields an empty result.
    take();
    const bool whole = reply->error() == QNetworkReply::NoError;
    delete reply;
    return whole ? answer : QByteArray();
}
