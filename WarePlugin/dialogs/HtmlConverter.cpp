#include "WarePlugin/dialogs/HtmlConverter.h"

#include "WarePlugin/request/UserImageFile.h"
#include "WarePlugin/request/ZekWareImgUpload.h"
#include "platform/picturegate/PictureGate.h"
#include "webpictures/GatedWebPage.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <QWebElement>
#include <QWebFrame>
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

// The file a local src names: a file URL, its path percent-encoded as the
// editor writes it.
QString DescPicturePath(const QString &src)
{
    const QUrl url(src);
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

} // namespace

HtmlConverter::HtmlConverter(QObject *parent)
    : QObject(parent)
    , view(new QWebView)
    , pictureUpload(new request::ZekWareImgUpload(this))
{
    view->setPage(new webpictures::GatedWebPage(view));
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

webpictures::GatedWebPage *HtmlConverter::Page() const
{
    return static_cast<webpictures::GatedWebPage *>(view->page());
}

void HtmlConverter::SetHtml(const QString &text)
{
    html = text;
    errorMsg.clear();
    loaded = false;
    Page()->SetHtml(text);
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

QString HtmlConverter::GetErrorMsg() const
{
    return errorMsg;
}

bool HtmlConverter::ConvertImage(const QString &src)
{
    // A src already rewritten for an earlier element is not in the text any
    // more: one upload serves every element that shares it.
    if (src.isEmpty() || src.startsWith(QLatin1String("http://")) || !html.contains(src))
        return true;
    const QString path = DescPicturePath(src);
    if (path.isEmpty())
        return true;
    // A local link left in the description would be broken on the
    // marketplace, so a picture that cannot go up fails the item.
    if (!IsSendablePicture(path))
        return false;
    QString url;
    if (!UploadImage(path, url))
        return false;
    html.replace(src, url);
    return true;
}

// Only pictures of the user's pictures folder go up, so a description cannot
// send other local files.
bool HtmlConverter::IsSendablePicture(const QString &path)
{
    const QFileInfo file(path);
    const QString shown = QDir::toNativeSeparators(path);
    if (!file.isFile() || picture::PictureGate::JudgeFile(path) != picture::PictureGate::Fits)
        errorMsg = tr("图片文件无法读取：%1").arg(shown);
    else if (file.size() >= kLargestDescPicture)
        errorMsg = tr("图片文件超过1MB，无法上传：%1").arg(shown);
    else if (request::UserImageFileOf(path).isEmpty())
        errorMsg = tr("图片不在图片文件夹中，无法上传：%1").arg(shown);
    return errorMsg.isEmpty();
}

bool HtmlConverter::UploadImage(const QString &path, QString &url)
{
    pictureUpload->filePath = path;
    if (!pictureUpload->Upload(kDescPictureTimeOutMs)) {
        const QString reason = pictureUpload->GetErrorMsg();
        errorMsg = tr("图片上传失败：%1").arg(QDir::toNativeSeparators(path))
                   + (reason.isEmpty() ? QString() : QStringLiteral("，") + reason);
        return false;
    }
    url = pictureUpload->pictureUrl;
    return true;
}

} // namespace ware
} // namespace Zentrova
