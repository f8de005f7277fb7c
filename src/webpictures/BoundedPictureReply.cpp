#include "webpictures/BoundedPictureReply.h"

#include "common/network/http/BoundedReply.h"
#include "common/network/http/ReplyLimits.h"
#include "common/utils/ZLog.h"
#include "platform/picturegate/PictureGate.h"

#include <cstring>

namespace Zentrova {
namespace webpictures {

namespace http = network::http;

// An empty body (a redirection's) has no header to judge.
bool PassesGate(const QByteArray &picture, const QUrl &address, QString *refusal)
{
    using picture::PictureGate;
    const PictureGate::Verdict verdict = picture.isEmpty() ? PictureGate::Fits : PictureGate::JudgeBytes(picture);
    if (verdict == PictureGate::Fits)
        return true;
    *refusal = LoggedRefusal(PictureGate::RefusalText(LoggedAddress(address), verdict));
    return false;
}

QString LoggedAddress(const QUrl &address)
{
    return address.toDisplayString().left(kLoggedAddressChars);
}

QString LoggedRefusal(const QString &text)
{
    ZLOG_INFO("main", text);
    return text;
}

qint64 TakeBuffered(QByteArray &buffer, char *data, qint64 maxSize, bool finished)
{
    const qint64 count = qMin<qint64>(maxSize, buffer.size());
    if (count == 0)
        return finished ? -1 : 0;
    std::memcpy(data, buffer.constData(), size_t(count));
    buffer.remove(0, int(count));
    return count;
}

BoundedPictureReply::BoundedPictureReply(QNetworkReply *inner, QObject *parent)
    : ForwardedReply(inner, parent)
{
    m_bound = http::BoundedReply::Watch(inner, http::ReplyLimits::kPicture, false,
                                        [this](const QByteArray &piece) { return TakePiece(piece); });
    connect(inner, &QNetworkReply::metaDataChanged, this, &BoundedPictureReply::OnMetaData);
    connect(inner, &QNetworkReply::finished, this, &BoundedPictureReply::OnFinished);
}

qint64 BoundedPictureReply::bytesAvailable() const
{
    return m_buffer.size() + QNetworkReply::bytesAvailable();
}

qint64 BoundedPictureReply::readData(char *data, qint64 maxSize)
{
    return TakeBuffered(m_buffer, data, maxSize, isFinished());
}

bool BoundedPictureReply::TakePiece(const QByteArray &piece)
{
    m_buffer += piece;
    return true;
}

void BoundedPictureReply::OnMetaData()
{
    if (!m_inner || isFinished())
        return;
    TakeMetaData();
    emit metaDataChanged();
}

void BoundedPictureReply::OnFinished()
{
    if (isFinished() || !m_inner)
        return;
    if (!m_bound->Refused())
        m_bound->ReadRest();
    QString refusal;
    if (m_bound->Refused())
        refusal = m_bound->Refusal();
    else if (m_inner->error() == QNetworkReply::NoError)
        PassesGate(m_buffer, url(), &refusal);
    if (!refusal.isEmpty() || m_inner->error() != QNetworkReply::NoError)
        m_buffer.clear();
    if (!refusal.isEmpty())
        return EndRefused(refusal);
    if (!m_buffer.isEmpty()) {
        setFinished(true);
        emit readyRead();
    }
    EndAsInner();
}

} // namespace webpictures
} // namespace Zentrova
