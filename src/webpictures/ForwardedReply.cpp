/*
 * Stands in for another network reply: it copies the inner reply's request and metadata, serves
 * the body from its own buffer and reports the end itself. EndPicture has the body checked and
 * goes on to EndWhole, or to EndRefused when the check fails; EndWhole announces the data and
 * leaves the closing signals to EndAsInner. The inner reply may be gone, so its pointer is tested
 * before use.
 */
#include "webpictures/ForwardedReply.h"

#include "webpictures/BoundedPictureReply.h"

#include <cstring>

namespace Zentrova {
namespace webpictures {

ForwardedReply::ForwardedReply(QNetworkReply *inner, QObject *parent)
    : QNetworkReply(parent)
    , m_inner(inner)
{
    setRequest(inner->request());
    setUrl(inner->url());
    setOperation(inner->operation());
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

// The inner reply stays the manager's child: a manager going away deletes
// every reply below it, and would delete a child of ours twice.
ForwardedReply::~ForwardedReply()
{
    if (!m_inner)
        return;
    // Disconnecting first keeps the abort's signals from reaching an object that is being
    // destroyed.
    m_inner->disconnect(this);
    if (m_inner->isRunning())
        m_inner->abort();
    m_inner->deleteLater();
}

void ForwardedReply::abort()
{
    // This doesn't end the outer reply; the end comes with the inner reply's finished signal, as
    // BoundedPictureReply connects it.
    if (m_inner && m_inner->isRunning())
        m_inner->abort();
}

void ForwardedReply::TakeMetaData()
{
    for (const RawHeaderPair &header : m_inner->rawHeaderPairs())
        setRawHeader(header.first, header.second);
    for (QNetworkRequest::KnownHeaders known : {QNetworkRequest::ContentTypeHeader, QNetworkRequest::ContentLengthHeader,
                                                QNetworkRequest::LocationHeader}) {
        setHeader(known, m_inner->header(known));
    }
    for (QNetworkRequest::Attribute attribute :
         {QNetworkRequest::HttpStatusCodeAttribute, QNetworkRequest::HttpReasonPhraseAttribute,
          QNetworkRequest::RedirectionTargetAttribute}) {
        setAttribute(attribute, m_inner->attribute(attribute));
    }
}

void ForwardedReply::EndRefused(const QString &text)
{
    if (isFinished())
        return;
    // Aborted, the inner reply reports its end at once: that end is ours.
    if (m_inner)
        m_inner->disconnect(this);
    abort();
    m_buffer.clear();
    m_refused = true;
    setError(QNetworkReply::ContentAccessDenied, text);
    emit errorOccurred(error());
    setFinished(true);
    emit finished();
}

void ForwardedReply::EndAsInner()
{
    if (m_inner && m_inner->error() != QNetworkReply::NoError) {
        setError(m_inner->error(), m_inner->errorString());
        emit errorOccurred(error());
    }
    setFinished(true);
    emit finished();
}

void ForwardedReply::EndPicture()
{
    if (isFinished() || !m_inner)
        return;
    // The source's headers are copied first, so that the type and length of the PNG copy set below
    // replace them.
    TakeMetaData();
    QString refusal;
    // An empty body (a redirection's) has nothing to judge.
    const bool judged = m_inner->error() == QNetworkReply::NoError && !m_buffer.isEmpty();
    if (judged && !TakeCheckedCopy(&m_buffer, url(), &refusal))
        return EndRefused(refusal);
    if (judged) {
        setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("image/png"));
        setHeader(QNetworkRequest::ContentLengthHeader, m_buffer.size());
    }
    EndWhole();
}

void ForwardedReply::EndWhole()
{
    // Part of a body from a failed transfer is dropped, and EndAsInner then passes on the inner
    // error.
    if (m_inner && m_inner->error() != QNetworkReply::NoError)
        m_buffer.clear();
    emit metaDataChanged();
    // The reply counts as finished before readyRead goes out, so a slot that reads the buffer
    // empty gets -1 rather than 0.
    setFinished(true);
    if (!m_buffer.isEmpty())
        emit readyRead();
    EndAsInner();
}

qint64 ForwardedReply::bytesAvailable() const
{
    return (Held() ? 0 : m_buffer.size()) + QNetworkReply::bytesAvailable();
}

// -1 at the end of a finished reply.
qint64 ForwardedReply::readData(char *data, qint64 maxSize)
{
    if (Held())
        return 0;
    const qint64 count = qMin<qint64>(maxSize, m_buffer.size());
    if (count == 0)
        return isFinished() ? -1 : 0;
    std::memcpy(data, m_buffer.constData(), size_t(count));
    // Delivered bytes leave the buffer: with 10 held, reads of at most 6 return 6, then 4, then -1
    // once finished.
    m_buffer.remove(0, int(count));
    return count;
}

} // namespace webpictures
} // namespace Zentrova
