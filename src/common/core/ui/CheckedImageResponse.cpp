/*
 * Turns one picture id into an image or a refusal. The constructor decodes the id and either loads
 * the picture at once or starts a fetch, whose pieces gather in m_body until OnFetched passes them
 * to the gate. Both ways end in Finish, which stores the result and queues finished();
 * textureFactory() and errorString() only read what it stored.
 */
#include "common/core/ui/CheckedImageResponse.h"

#include "common/core/ui/CheckedImageProvider.h"
#include "common/network/http/BoundedReply.h"
#include "common/network/http/ReplyLimits.h"
#include "common/utils/ZLog.h"
#include "platform/picturegate/PictureGate.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace Zentrova {
namespace core {
namespace ui {

namespace {

const int kLoggedAddressChars = 200;

} // namespace

CheckedImageResponse::CheckedImageResponse(const QString &id, const QSize &requestedSize)
    : m_id(id)
    , m_requestedSize(requestedSize)
{
    const QUrl address(QUrl::fromPercentEncoding(id.toUtf8()));
    const QString scheme = address.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        // Returns without a result; OnFetched calls Finish later.
        Fetch(address);
        return;
    }
    QString refusal;
    // An address such as qrc:/img/a.png becomes :/img/a.png, the form in which Qt opens resources.
    // Text that is neither a file nor a qrc address goes on unchanged.
    const QString path = address.isLocalFile()           ? address.toLocalFile()
                         : scheme == QLatin1String("qrc") ? QLatin1Char(':') + address.path()
                                                         : address.toString();
    using picture::PictureGate;
    const picture::CheckedPicture checked = PictureGate::LoadFile(path);
    if (!checked.Passed()) {
        ZLOG_INFO("main", PictureGate::RefusalText(path.left(kLoggedAddressChars), checked.verdict));
        refusal = PictureGate::ReasonText(checked.verdict);
    }
    Finish(checked.image, refusal);
}

QQuickTextureFactory *CheckedImageResponse::textureFactory() const
{
    return m_image.isNull() ? nullptr : QQuickTextureFactory::textureFactoryForImage(m_image);
}

QString CheckedImageResponse::errorString() const
{
    return m_refusal;
}

void CheckedImageResponse::cancel()
{
    // There is no reply for a picture read from a file, and the QPointer turns null once a reply
    // is deleted. Aborting makes the reply finish, so OnFetched still leads to finished(), which
    // the engine needs even for a cancelled response.
    if (m_reply)
        m_reply->abort();
}

void CheckedImageResponse::Fetch(const QUrl &address)
{
    using network::http::BoundedReply;
    m_network = new QNetworkAccessManager(this);
    QNetworkRequest request(address);
    BoundedReply::AskForEncoding(request, false);
    request.setTransferTimeout(kTransferTimeoutMs);
    m_reply = m_network->get(request);
    m_reply->setParent(this);
    BoundedReply::Watch(m_reply, network::http::ReplyLimits::kPicture, false, [this](const QByteArray &piece) {
        m_body += piece;
        return true;
    });
    connect(m_reply, &QNetworkReply::finished, this, &CheckedImageResponse::OnFetched);
}

void CheckedImageResponse::OnFetched()
{
    using picture::PictureGate;
    // ReadRest runs before Refused() is asked and before m_body is loaded, so that what it still
    // delivers counts for both.
    auto *bound = m_reply->findChild<network::http::BoundedReply *>();
    if (bound)
        bound->ReadRest();
    const bool tooLarge = bound && bound->Refused();
    const bool whole = m_reply->error() == QNetworkReply::NoError && !tooLarge;
    const QString address = m_reply->url().toDisplayString().left(kLoggedAddressChars);
    m_reply->deleteLater();
    // A failed or refused exchange is not decoded; an empty CheckedPicture takes its place.
    const picture::CheckedPicture checked = whole ? PictureGate::Load(m_body) : picture::CheckedPicture();
    m_body.clear();
    const PictureGate::Verdict verdict = tooLarge ? PictureGate::TooLarge : checked.verdict;
    if (verdict != PictureGate::Fits)
        ZLOG_INFO("main", PictureGate::RefusalText(address, verdict));
    Finish(checked.image, PictureGate::ReasonText(verdict));
}

// Scaled down to what the item asked for: an icon need not hold a photo's pixels.
void CheckedImageResponse::Finish(const QImage &image, const QString &refusal)
{
    // For a request of 64 by 64, a 1000 by 500 picture becomes 64 by 32, while one of 40 by 30
    // stays as it is. A request with a zero side counts as empty and scales nothing.
    const bool smaller = m_requestedSize.isValid() && !m_requestedSize.isEmpty() && !image.isNull()
                         && (image.width() > m_requestedSize.width() || image.height() > m_requestedSize.height());
    m_image = smaller ? image.scaled(m_requestedSize, Qt::KeepAspectRatio, Qt::SmoothTransformation) : image;
    using picture::PictureGate;
    // A missing image must leave a reason behind, since the engine tells failure by a non-empty
    // errorString().
    m_refusal = image.isNull() && refusal.isEmpty() ? PictureGate::ReasonText(PictureGate::Unreadable) : refusal;
    if (!m_refusal.isEmpty())
        CheckedImageProvider::KeepRefusal(m_id, m_refusal);
    // Queued because Finish can run inside the constructor, before the engine has connected to
    // finished(); a direct emission would be lost there.
    QMetaObject::invokeMethod(this, &QQuickImageResponse::finished, Qt::QueuedConnection);
}

} // namespace ui
} // namespace core
} // namespace Zentrova
