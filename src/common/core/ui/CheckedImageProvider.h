#pragma once

#include <QQuickAsyncImageProvider>

class QUrl;

namespace Zentrova {
namespace core {
namespace ui {

// QML's door for pictures from outside ("image://checked/" followed by the
// address, encoded as encodeURIComponent does): a file or an http(s)
// address, its body bounded as a web picture's, decoded only by the gate of
// outside pictures. A refused picture ends as an error; why is kept for the
// item that shows it (PictureRefusals).
class CheckedImageProvider : public QQuickAsyncImageProvider
{
public:
    static const char kName[];

    QQuickImageResponse *requestImageResponse(const QString &id, const QSize &requestedSize) override;

    // The merchant's words for a refused source; empty while it loads or when it passed.
    static QString Refusal(const QUrl &source);
    static void KeepRefusal(const QString &id, const QString &reason);
};

} // namespace ui
} // namespace core
} // namespace Zentrova
