#pragma once

#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QWebElementCollection>

class QWebView;

namespace Zentrova {
namespace webpictures {
class GatedWebPage;
}

namespace ware {

namespace request {
class ZekWareImgUpload;
}

// Uploads the local pictures of a goods description to the marketplace's
// picture space and points their img elements at the returned addresses. It
// parses the description with a hidden web view showing a gated page
// (nothing drawn past the gate, no inline SVG expanded), so it lives and runs
// in the GUI thread. Call SetHtml, then Convert, then GetHtml.
class HtmlConverter : public QObject
{
    Q_OBJECT

public:
    explicit HtmlConverter(QObject *parent = nullptr);
    ~HtmlConverter() override;

    void SetHtml(const QString &html);
    // True when every local picture went up; the first one that cannot
    // (unreadable, too large, outside the pictures folder, refused) ends the
    // conversion, and GetErrorMsg names its file.
    bool Convert();
    QString GetHtml() const;
    QString GetErrorMsg() const;

private:
    webpictures::GatedWebPage *Page() const;
    void WaitForLoad();
    bool ConvertImage(const QString &src);
    bool IsSendablePicture(const QString &path);
    bool UploadImage(const QString &path, QString &url);

    QString html;
    QString errorMsg;
    QWebElementCollection images;
    QWebView *view;
    QSharedPointer<request::ZekWareImgUpload> pictureUpload;
    bool loaded = false;
};

} // namespace ware
} // namespace Zentrova
