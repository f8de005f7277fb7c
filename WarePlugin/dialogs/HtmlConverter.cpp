#include "WarePlugin/dialogs/HtmlConverter.h"

#include "WarePlugin/request/ZekWareImgUpload.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <QWebElement>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>
#include <QWebView>

namespace Zentrova {
namespace ware {

namespace {

const qint64 kLargestDescPicture = 1048576;
const int kDescPictureTimeOutMs = 180000;
// A page without network or script still reports its load through the event
// loop; this only keeps a broken load from holding the upload forever.
const int kDescLoadTimeOutMs = 10000;

// Descriptions may come from the marketplace: their page fetches nothing,
// neither from the network nor from the disk.
class NoFetchAccessManager : public QNetworkAccessManager
{
public:
    using QNetworkAccessManager::QNetworkAccessManager;

protected:
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &, QIODevice *) override
    {
        return QNetworkAccessManager::createRequest(op, QNetworkRequest(QUrl()), nullptr);
    }
};

// The file a local src names: "file:///" and the path, with "%20" for spaces.
QString DescPicturePath(const QString &src)
{
    const QString scheme = QStringLiteral("file:///");
    QString path = src.startsWith(scheme) ? src.mid(scheme.size()) : src;
    path.replace(QLatin1String("%20"), QLatin1String(" "));
    // On Unix the third slash of the scheme is the root of the path.
    if (src.startsWith(scheme) && !QDir::isAbsolutePath(path))
        path.prepend(QLatin1Char('/'));
    return path;
}

} // namespace

HtmlConverter::HtmlConverter(QObject *parent)
    : QObject(parent)
    , view(new QWebView)
    , pictureUpload(new request::ZekWareImgUpload(this))
{
    QWebSettings *settings = view->settings();
    settings->setAttribute(QWebSettings::JavascriptEnabled, false);
    settings->setAttribute(QWebSettings::PluginsEnabled, false);
    settings->setAttribute(QWebSettings::AutoLoadImages, false);
    view->page()->setNetworkAccessManager(new NoFetchAccessManager(view->page()));
    connect(view, &QWebView::loadFinished, this, [this] { loaded = true; });
}

HtmlConverter::~HtmlConverter()
{
    delete view;
}

void HtmlConverter::SetHtml(const QString &text)
{
    html = text;
    loaded = false;
    view->setHtml(text, QUrl());
}

bool HtmlConverter::Convert()
{
    WaitForLoad();
    images = view->page()->mainFrame()->findAllElements(QStringLiteral("img"));
    for (const QWebElement &image : images) {
        if (!ConvertImage(image.attribute(QStringLiteral("src"))))
            return false;
    }
    return true;
}

QString HtmlConverter::GetHtml() const
{
    return html;
}

// setHtml loads asynchronously; the elements exist only after loadFinished.
void HtmlConverter::WaitForLoad()
{
    if (loaded)
        return;
    QEventLoop loop;
    connect(view, &QWebView::loadFinished, &loop, &QEventLoop::quit);
    QTimer::singleShot(kDescLoadTimeOutMs, &loop, &QEventLoop::quit);
    if (!loaded)
        loop.exec();
}

bool HtmlConverter::ConvertImage(const QString &src)
{
    // A src already rewritten for an earlier element is not in the text any
    // more: one upload serves every element that shares it.
    if (src.isEmpty() || src.startsWith(QLatin1String("http://")) || !html.contains(src))
        return true;
    const QString path = DescPicturePath(src);
    const QFileInfo file(path);
    // Only pictures go up, so a description cannot send other local files.
    if (!file.isFile() || file.size() >= kLargestDescPicture || !QImageReader(path).canRead())
        return true;
    QString url;
    if (!UploadImage(path, url))
        return false;
    html.replace(src, url);
    return true;
}

bool HtmlConverter::UploadImage(const QString &path, QString &url)
{
    pictureUpload->filePath = path;
    if (!pictureUpload->StartSyncRequest(kDescPictureTimeOutMs))
        return false;
    url = pictureUpload->pictureUrl;
    return true;
}

} // namespace ware
} // namespace Zentrova
