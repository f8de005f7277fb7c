#include "webpictures/ForwardedReply.h"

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
    m_inner->disconnect(this);
    if (m_inner->isRunning())
        m_inner->abort();
    m_inner->deleteLater();
}

void ForwardedReply::abort()
{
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

} // namespace webpictures
} // namespace Zentrova
