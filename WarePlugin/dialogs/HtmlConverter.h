#pragma once

#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QWebElementCollection>

class QWebView;

namespace Zentrova {
namespace ware {

namespace request {
class ZekWareImgUpload;
}

// Uploads the local pictures of a goods description to the marketplace's
// picture space and points their img elements at the returned addresses. It
// parses the description with a hidden web page, so it lives and runs in the
// GUI thread. Call SetHtml, then Convert, then GetHtml.
class HtmlConverter : public QObject
{
    Q_OBJECT

public:
    explicit HtmlConverter(QObject *parent = nullptr);
    ~HtmlConverter() override;

    void SetHtml(const QString &html);
    // True when no upload failed; the first failure ends the conversion.
    bool Convert();
    QString GetHtml() const;

private:
    void WaitForLoad();
    bool ConvertImage(const QString &src);
    bool UploadImage(const QString &path, QString &url);

    QString html;
    QWebElementCollection images;
    QWebView *view;
    QSharedPointer<request::ZekWareImgUpload> pictureUpload;
    bool loaded = false;
};

} // namespace ware
} // namespace Zentrova
