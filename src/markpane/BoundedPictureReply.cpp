/*
 * Wraps a picture's network reply and announces its body only after the whole of it was judged.
 * Pieces gather in m_buffer through TakePiece while OnMetaData passes the headers on early.
 * OnFinished then fetches the rest, settles the error and either empties the buffer or announces
 * it with readyRead, before finished ends the reply.
 */
#include "markpane/BoundedPictureReply.h"

#include "common/network/http/BoundedReply.h"
#include "common/network/http/ReplyLimits.h"
#include "common/utils/ZLog.h"
#include "platform/picturegate/PictureGate.h"

#include <cstring>

namespace Zentrova {
namespace markpane {

namespace http = network::http;

namespace {

// A data: address may carry the whole picture.
const int kLoggedAddressChars = 200;

} // namespace

BoundedPictureReply::BoundedPictureReply(QNetworkReply *inner, QObject *parent)
    : QNetworkReply(parent)
    , m_inner(inner)
{
    setRequest(inner->request());
    setUrl(inner->url());
    setOperation(inner->operation());
    // Unbuffered keeps QIODevice from storing bytes of its own, so m_buffer is the only store and
    // clearing it leaves nothing to read.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    m_bound = http::BoundedReply::Watch(inner, http::ReplyLimits::kPicture, false,
                                        [this](const QByteArray &piece) { return TakePiece(piece); });
    connect(inner, &QNetworkReply::metaDataChanged, this, &BoundedPictureReply::OnMetaData);
    connect(inner, &QNetworkReply::finished, this, &BoundedPictureReply::OnFinished);
}

// The inner reply stays the manager's child: a manager going away deletes
// every reply below it, and would delete a child of ours twice.
BoundedPictureReply::~BoundedPictureReply()
{
    // The pointer is null once the manager has deleted the inner reply, and then there is nothing
    // to release.
    if (!m_inner)
        return;
    // Disconnecting comes before abort, because abort emits finished and OnFinished would run on
    // an object that is being destroyed.
    m_inner->disconnect(this);
    if (m_inner->isRunning())
        m_inner->abort();
    m_inner->deleteLater();
}

void BoundedPictureReply::abort()
{
    // Nothing is finished here: the aborted inner reply emits finished itself, and OnFinished
    // passes its error on.
    if (m_inner && m_inner->isRunning())
        m_inner->abort();
}

qint64 BoundedPictureReply::bytesAvailable() const
{
    return m_buffer.size() + QNetworkReply::bytesAvailable();
}

qint64 BoundedPictureReply::readData(char *data, qint64 maxSize)
{
    const qint64 count = qMin<qint64>(maxSize, m_buffer.size());
    // For a sequential device 0 means nothing yet and -1 the end, so -1 has to wait until the
    // reply is finished.
    if (count == 0)
        return isFinished() ? -1 : 0;
    std::memcpy(data, m_buffer.constData(), size_t(count));
    m_buffer.remove(0, int(count));
    return count;
}

bool BoundedPictureReply::TakePiece(const QByteArray &piece)
{
    m_buffer += piece;
    return true;
}

// The page reads its status, type and a redirection from here.
void BoundedPictureReply::OnMetaData()
{
    if (!m_inner || isFinished())
        return;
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
    emit metaDataChanged();
}

void BoundedPictureReply::OnFinished()
{
    if (isFinished() || !m_inner)
        return;
    // Reading the rest can itself go past the limit, which is why Refused is asked again
    // afterwards.
    if (!m_bound->Refused())
        m_bound->ReadRest();
    // The order decides which error is reported: a refusal by the bound wins over the inner
    // reply's own error, and the gate judges only a body that arrived without either.
    if (m_bound->Refused()) {
        setError(QNetworkReply::ContentAccessDenied, m_bound->Refusal());
        emit errorOccurred(error());
    } else if (m_inner->error() != QNetworkReply::NoError) {
        setError(m_inner->error(), m_inner->errorString());
        emit errorOccurred(error());
    } else if (!PassesGate()) {
        emit errorOccurred(error());
    }
    // This also drops the body of a failed request, such as the text sent along with a 404.
    if (error() != QNetworkReply::NoError)
        m_buffer.clear();
    // Finished is set before the signals, so that a reader called from readyRead gets -1 after the
    // last byte.
    setFinished(true);
    if (!m_buffer.isEmpty())
        emit readyRead();
    emit finished();
}

// An empty body (a redirection's) has no header to judge.
bool BoundedPictureReply::PassesGate()
{
    using picture::PictureGate;
    const PictureGate::Verdict verdict = m_buffer.isEmpty() ? PictureGate::Fits : PictureGate::JudgeBytes(m_buffer);
    if (verdict == PictureGate::Fits)
        return true;
    const QString text = PictureGate::RefusalText(url().toDisplayString().left(kLoggedAddressChars), verdict);
    ZLOG_INFO("main", text);
    // Only the error is set here; OnFinished emits it, as for the other failures.
    setError(QNetworkReply::ContentAccessDenied, text);
    return false;
}

} // namespace markpane
} // namespace Zentrova
