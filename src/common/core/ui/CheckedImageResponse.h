#pragma once

#include <QByteArray>
#include <QImage>
#include <QPointer>
#include <QQuickImageResponse>

class QNetworkAccessManager;
class QNetworkReply;

namespace Zentrova {
namespace core {
namespace ui {

// One picture asked of the checked image provider, in the engine's picture
// loading thread: a file is read there, an address fetched with its body
// bounded, and either passes the gate before it is handed over.
class CheckedImageResponse : public QQuickImageResponse
{
    Q_OBJECT

public:
    // The longest a picture's exchange may take.
    static const int kTransferTimeoutMs = 30000;

    CheckedImageResponse(const QString &id, const QSize &requestedSize);

    QQuickTextureFactory *textureFactory() const override;
    QString errorString() const override;
    void cancel() override;

private:
    void Fetch(const QUrl &address);
    void OnFetched();
    void Finish(const QImage &image, const QString &refusal);

    QString m_id;
    QSize m_requestedSize;
    QImage m_image;
    QString m_refusal;
    QNetworkAccessManager *m_network = nullptr;
    QPointer<QNetworkReply> m_reply;
    QByteArray m_body;
};

} // namespace ui
} // namespace core
} // namespace Zentrova
