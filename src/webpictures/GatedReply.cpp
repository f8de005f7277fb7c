#include "webpictures/GatedReply.h"

#include "common/network/http/BoundedReply.h"
#include "common/network/http/ReplyLimits.h"
#include "webpictures/BoundedPictureReply.h"
#include "webpictures/PicturePolicy.h"

namespace Zentrova {
namespace webpictures {

namespace http = network::http;

namespace {

// Enough for every signature below: "RIFF????WEBP".
const int kSignatureBytes = 12;

// The formats the web engine decodes, known by their first bytes.
bool HasPictureSignature(const QByteArray &head)
{
    static const QByteArray signatures[] = {
        QByteArrayLiteral("GIF8"),         QByteArrayLiteral("\x89PNG"),     QByteArrayLiteral("\xFF\xD8\xFF"),
        QByteArrayLiteral("BM"),           QByteArray("\0\0\1\0", 4),        QByteArray("\0\0\2\0", 4),
        QByteArray("II*\0", 4),            QByteArray("MM\0*", 4),
    };
    for (const QByteArray &signature : signatures) {
        if (head.startsWith(signature))
            return true;
    }
    return head.startsWith("RIFF") && head.mid(8, 4) == "WEBP";
}

} // namespace

GatedReply::GatedReply(QNetworkReply *inner, QObject *parent)
    : ForwardedReply(inner, parent)
{
    // The limits below count what was read: what Qt reads ahead is not counted.
    http::BoundedReply::HoldAtMostAChunk(inner);
    connect(inner, &QNetworkReply::metaDataChanged, this, &GatedReply::OnMetaData);
    connect(inner, &QIODevice::readyRead, this, &GatedReply::OnReadyRead);
    connect(inner, &QNetworkReply::finished, this, &GatedReply::OnFinished);
}

qint64 GatedReply::bytesAvailable() const
{
    return (m_kind == Other ? m_buffer.size() : 0) + QNetworkReply::bytesAvailable();
}

qint64 GatedReply::readData(char *data, qint64 maxSize)
{
    if (m_kind == Undecided || (m_kind == Picture && !isFinished()))
        return 0;
    return TakeBuffered(m_buffer, data, maxSize, isFinished());
}

void GatedReply::OnMetaData()
{
    if (!m_inner || isFinished())
        return;
    TakeMetaData();
    const QByteArray policy = m_inner->rawHeader("Content-Security-Policy");
    setRawHeader("Content-Security-Policy", policy.isEmpty() ? PicturePolicy() : policy + ", " + PicturePolicy());
    if (header(QNetworkRequest::ContentTypeHeader).toString().startsWith(QLatin1String("image/"), Qt::CaseInsensitive))
        m_kind = Picture;
    emit metaDataChanged();
}

void GatedReply::OnReadyRead()
{
    if (!m_inner || isFinished())
        return;
    const QByteArray piece = m_inner->readAll();
    m_buffer += piece;
    m_received += piece.size();
    if (m_kind == Undecided && m_buffer.size() >= kSignatureBytes)
        Decide();
    const qint64 limit = m_kind == Picture ? http::ReplyLimits::kPicture : http::ReplyLimits::kWebPagePart;
    if (m_received > limit)
        EndRefused(LoggedRefusal(QStringLiteral("%1 refused, its body passes %2 bytes: %3")
                                     .arg(m_kind == Picture ? QStringLiteral("picture") : QStringLiteral("page part"))
                                     .arg(limit)
                                     .arg(LoggedAddress(url()))));
    else if (m_kind == Other && !m_buffer.isEmpty())
        emit readyRead();
}

void GatedReply::Decide()
{
    m_kind = HasPictureSignature(m_buffer) ? Picture : Other;
}

void GatedReply::OnFinished()
{
    if (!m_inner || isFinished())
        return;
    OnReadyRead();
    if (isFinished())
        return;
    if (m_kind == Undecided)
        Decide();
    if (m_kind == Picture)
        return EndPicture();
    EndAsInner();
}

void GatedReply::EndPicture()
{
    QString refusal;
    if (m_inner->error() == QNetworkReply::NoError && !PassesGate(m_buffer, url(), &refusal)) {
        m_buffer.clear();
        return EndRefused(refusal);
    }
    if (m_inner->error() != QNetworkReply::NoError)
        m_buffer.clear();
    setFinished(true);
    if (!m_buffer.isEmpty())
        emit readyRead();
    EndAsInner();
}

} // namespace webpictures
} // namespace Zentrova
