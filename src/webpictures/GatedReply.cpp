#include "webpictures/GatedReply.h"

#include "common/network/http/BoundedReply.h"
#include "common/network/http/ReplyLimits.h"
#include "webpictures/BoundedPictureReply.h"
#include "webpictures/FontDirectory.h"
#include "webpictures/PicturePolicy.h"

namespace Zentrova {
namespace webpictures {

namespace http = network::http;

namespace {

// Enough for every signature below, and for markup after some spaces.
const int kHeadBytes = 512;

enum Asked { Anything, Document, StyleSheet, Script };

// The engine sets Accept itself for these, before it adds the Referer;
// pictures, fonts and fetches get Accept: */* after it.
Asked AskedFor(const QNetworkRequest &request)
{
    const QByteArray accept = request.rawHeader("Accept");
    if (accept.startsWith("text/html"))
        return Document;
    if (accept.startsWith("text/css"))
        return StyleSheet;
    const QList<QByteArray> headers = request.rawHeaderList();
    const int referer = headers.indexOf("Referer");
    return accept == "*/*" && referer >= 0 && headers.indexOf("Accept") < referer ? Script : Anything;
}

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

// The types under which the engine looks at the body to tell what it is.
bool IsSniffedType(const QString &type)
{
    const QString bare = type.section(QLatin1Char(';'), 0, 0).trimmed().toLower();
    return bare.isEmpty() || bare == QLatin1String("text/plain") || bare == QLatin1String("application/octet-stream")
           || bare == QLatin1String("unknown/unknown") || bare == QLatin1String("application/unknown")
           || bare == QLatin1String("*/*");
}

bool IsMarkup(const QByteArray &head)
{
    const QByteArray text = head.startsWith("\xEF\xBB\xBF") ? head.mid(3) : head;
    return text.trimmed().startsWith('<');
}

} // namespace

GatedReply::GatedReply(QNetworkReply *inner, QObject *parent)
    : ForwardedReply(inner, parent)
    , m_asked(AskedFor(inner->request()))
{
    // The limits below count what was read: what Qt reads ahead is not counted.
    http::BoundedReply::HoldAtMostAChunk(inner);
    connect(inner, &QNetworkReply::metaDataChanged, this, &GatedReply::OnMetaData);
    connect(inner, &QIODevice::readyRead, this, &GatedReply::OnReadyRead);
    connect(inner, &QNetworkReply::finished, this, &GatedReply::OnFinished);
}

// Only a body of no kind to judge streams; the others come whole.
bool GatedReply::Held() const
{
    return m_kind == Undecided || (m_kind != Other && !isFinished());
}

// The page sees the headers once the body's kind is known: a picture's are
// its checked copy's.
void GatedReply::OnMetaData()
{
    if (!m_inner || isFinished())
        return;
    TakeMetaData();
    const QByteArray policy = m_inner->rawHeader("Content-Security-Policy");
    setRawHeader("Content-Security-Policy", policy.isEmpty() ? PicturePolicy() : policy + ", " + PicturePolicy());
    if (m_asked == StyleSheet || m_asked == Script)
        Decide();
    else if (m_kind == Other)
        emit metaDataChanged();
}

void GatedReply::OnReadyRead()
{
    if (!m_inner || isFinished())
        return;
    const QByteArray piece = m_inner->readAll();
    m_buffer += piece;
    m_received += piece.size();
    if (m_kind == Undecided && m_buffer.size() >= kHeadBytes)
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
    const QString type = header(QNetworkRequest::ContentTypeHeader).toString();
    const bool typedPicture = type.startsWith(QLatin1String("image/"), Qt::CaseInsensitive);
    const bool sniffed = IsSniffedType(type);
    const QByteArray head = m_buffer.left(kHeadBytes);
    if (m_asked == StyleSheet || m_asked == Script)
        m_kind = Other;
    else if (m_asked == Document)
        m_kind = typedPicture || (sniffed && HasPictureSignature(head)) ? Picture : Other;
    else if (typedPicture || HasPictureSignature(head) || (sniffed && IsMarkup(head)))
        m_kind = Picture;
    else
        m_kind = FontDirectory::HasFontSignature(head) ? Font : Other;
    if (m_kind == Other)
        emit metaDataChanged();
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
    if (m_kind == Font)
        return EndFont();
    EndAsInner();
}

void GatedReply::EndFont()
{
    if (m_inner->error() == QNetworkReply::NoError && !FontDirectory::Fits(m_buffer)) {
        return EndRefused(
            LoggedRefusal(QStringLiteral("font refused, its tables claim more than %1 bytes or lie past its end: %2")
                              .arg(FontDirectory::kMaxUnpackedBytes)
                              .arg(LoggedAddress(url()))));
    }
    EndWhole();
}

} // namespace webpictures
} // namespace Zentrova
