#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QNetworkReply;
class QNetworkRequest;

namespace Zentrova {
namespace network {
namespace http {

// Reads one reply's body as it arrives and hands it to a sink piece by piece.
// Qt holds at most kReadChunk of it for us at a time, so a body larger than
// its limit (announced or arriving) is refused as soon as the limit is passed:
// the reply is aborted at once and nothing more is read. A body in an encoding
// that was not asked for is refused at its headers. Lives as the reply's child.
class BoundedReply : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 kReadChunk = 256 * 1024;
    // Answers false when it wants no more; the reply is then aborted.
    typedef std::function<bool(const QByteArray &)> Sink;

    // Asks for the body as it is, or compressed ("gzip, deflate") for our own
    // capped inflater: left unasked, Qt asks for gzip itself and inflates
    // without any limit.
    static void AskForEncoding(QNetworkRequest &request, bool gzip);

    // maxBytes < 0: no limit on the whole body (a stream whose sink bounds
    // its records). acceptsGzip as asked with AskForEncoding: a compressed
    // body counts as it came, before any inflating.
    static BoundedReply *Watch(QNetworkReply *reply, qint64 maxBytes, bool acceptsGzip, const Sink &sink);
    // Has Qt hold at most kReadChunk of the reply's body until it is read,
    // for a reader that counts the body itself.
    static void HoldAtMostAChunk(QNetworkReply *reply);

    // Hands the sink what Qt still holds; for the end of the reply.
    void ReadRest();
    // The reply went past its limit or came in an encoding not asked for.
    bool Refused() const;
    // Why, for the error the exchange reports.
    QString Refusal() const;

private:
    BoundedReply(QNetworkReply *reply, qint64 maxBytes, bool acceptsGzip, const Sink &sink);

    void OnHeaders();
    void OnReadyRead();
    bool TakePiece(const QByteArray &piece);
    void Refuse(const QString &why);
    bool IsAcceptedEncoding(const QByteArray &encoding) const;

    QPointer<QNetworkReply> m_reply;
    const qint64 m_maxBytes;
    const bool m_acceptsGzip;
    Sink m_sink;
    qint64 m_received = 0;
    QString m_refusal;
    bool m_stopped = false;
};

} // namespace http
} // namespace network
} // namespace Zentrova
