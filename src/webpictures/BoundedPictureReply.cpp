/*
 * Gathers an inner reply's body under a size limit and lets it through only as the picture gate's
 * copy. BoundedReply gets TakePiece as its consumer, which fills the buffer inherited from
 * ForwardedReply; when the inner reply finishes, OnFinished ends this one as refused or goes on to
 * EndPicture, which calls TakeCheckedCopy.
 */
#include "webpictures/BoundedPictureReply.h"

#include "common/network/http/BoundedReply.h"
#include "common/network/http/ReplyLimits.h"
#include "common/utils/ZLog.h"
#include "platform/picturegate/PictureGate.h"

namespace Zentrova {
namespace webpictures {

namespace http = network::http;

bool TakeCheckedCopy(QByteArray *picture, const QUrl &address, QString *refusal)
{
    using picture::PictureGate;
    // The picture is overwritten whatever the verdict, so a caller must look at the result before
    // using the bytes.
    PictureGate::Verdict verdict = PictureGate::Unreadable;
    *picture = PictureGate::CheckedCopy(*picture, &verdict);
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

BoundedPictureReply::BoundedPictureReply(QNetworkReply *inner, QObject *parent)
    : ForwardedReply(inner, parent)
{
    m_bound = http::BoundedReply::Watch(inner, http::ReplyLimits::kPicture, false,
                                        [this](const QByteArray &piece) { return TakePiece(piece); });
    connect(inner, &QNetworkReply::finished, this, &BoundedPictureReply::OnFinished);
}

bool BoundedPictureReply::TakePiece(const QByteArray &piece)
{
    m_buffer += piece;
    return true;
}

void BoundedPictureReply::OnFinished()
{
    if (isFinished() || !m_inner)
        return;
    // The refusal is asked for again after ReadRest, because that last read may itself pass the
    // limit.
    if (!m_bound->Refused())
        m_bound->ReadRest();
    if (m_bound->Refused())
        return EndRefused(m_bound->Refusal());
    EndPicture();
}

} // namespace webpictures
} // namespace Zentrova
