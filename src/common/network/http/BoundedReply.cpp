#include "common/network/http/BoundedReply.h"

#include "common/network/http/LogRedaction.h"
#include "common/utils/ZLog.h"

#include <QNetworkReply>
#include <QNetworkRequest>

namespace Zentrova {
namespace network {
namespace http {

void BoundedReply::AskForEncoding(QNetworkRequest &request, bool gzip)
{
    request.setRawHeader("Accept-Encoding", gzip ? QByteArrayLiteral("gzip, deflate") : QByteArrayLiteral("identity"));
}

BoundedReply *BoundedReply::Watch(QNetworkReply *reply, qint64 maxBytes, bool acceptsGzip, const Sink &sink)
{
    return new BoundedReply(reply, maxBytes, acceptsGzip, sink);
}

void BoundedReply::HoldAtMostAChunk(QNetworkReply *reply)
{
    // Without a read buffer size Qt's network thread reads a chunked body
    // for as long as the peer keeps its socket filled, all of it into
    // memory, before handing any of it over.
    reply->setReadBufferSize(kReadChunk);
    // A reply with a body to send (a POST) starts on the next turn of the
    // event loop and only then listens for its read buffer size: the size
    // said now is lost, so it is said again then.
    QMetaObject::invokeMethod(
        reply, [reply] { reply->setReadBufferSize(kReadChunk); }, Qt::QueuedConnection);
}

BoundedReply::BoundedReply(QNetworkReply *reply, qint64 maxBytes, bool acceptsGzip, const Sink &sink)
    : QObject(reply)
    , m_reply(reply)
    , m_maxBytes(maxBytes)
    , m_acceptsGzip(acceptsGzip)
    , m_sink(sink)
{
    HoldAtMostAChunk(reply);
    connect(reply, &QNetworkReply::metaDataChanged, this, &BoundedReply::OnHeaders);
    connect(reply, &QNetworkReply::readyRead, this, &BoundedReply::OnReadyRead);
}

void BoundedReply::ReadRest()
{
    OnReadyRead();
}

bool BoundedReply::Refused() const
{
    return !m_refusal.isEmpty();
}

QString BoundedReply::Refusal() const
{
    return m_refusal;
}

void BoundedReply::OnHeaders()
{
    if (m_stopped || !m_reply)
        return;
    const QByteArray encoding = m_reply->rawHeader("Content-Encoding").trimmed().toLower();
    if (!IsAcceptedEncoding(encoding)) {
        Refuse(QStringLiteral("reply encoded as \"%1\", which was not asked for").arg(QString::fromLatin1(encoding)));
        return;
    }
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    if (m_maxBytes >= 0 && length.isValid() && length.toLongLong() > m_maxBytes)
        Refuse(QStringLiteral("reply of %1 bytes is larger than its limit of %2 bytes")
                   .arg(length.toLongLong())
                   .arg(m_maxBytes));
}

bool BoundedReply::IsAcceptedEncoding(const QByteArray &encoding) const
{
    return encoding.isEmpty() || encoding == "identity"
           || (m_acceptsGzip && (encoding == "gzip" || encoding == "deflate"));
}

// Reads until a read comes back empty: only that read tells Qt's network
// thread that the reply's buffer is free again, so that it sends more. Each
// read asks for what is there: QIODevice allocates the whole size asked for
// first, and a full chunk for every small reply, twice, kept the heap growing
// and shrinking all the time.
void BoundedReply::OnReadyRead()
{
    while (!m_stopped && m_reply && m_reply->isOpen()) {
        const QByteArray piece = m_reply->read(qBound<qint64>(1, m_reply->bytesAvailable(), kReadChunk));
        if (piece.isEmpty() || !TakePiece(piece))
            return;
    }
}

bool BoundedReply::TakePiece(const QByteArray &piece)
{
    m_received += piece.size();
    if (m_maxBytes >= 0 && m_received > m_maxBytes) {
        Refuse(QStringLiteral("reply larger than its limit of %1 bytes").arg(m_maxBytes));
        return false;
    }
    if (m_sink(piece))
        return true;
    m_stopped = true;
    if (m_reply)
        m_reply->abort();
    return false;
}

// Aborting finishes the reply inside this call: its owner then reads the refusal.
void BoundedReply::Refuse(const QString &why)
{
    m_refusal = why;
    m_stopped = true;
    ZLOG_WARN("contol", QStringLiteral("%1 refused: %2").arg(RedactUrlForLog(m_reply->url().toString()), why));
    m_reply->abort();
}

} // namespace http
} // namespace network
} // namespace Zentrova
