#include "markpane/DescriptionPage.h"

#include "common/network/http/BoundedReply.h"
#include "markpane/BoundedPictureReply.h"
#include "markpane/PictureCopy.h"

#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QWebFrame>
#include <QWebSettings>

namespace {

// Every request the page makes for its document passes here: anything but a
// picture address is turned into a request for nothing, and a web picture is
// bounded as the program's other pictures are.
class PictureOnlyAccess : public QNetworkAccessManager
{
public:
    explicit PictureOnlyAccess(QObject *parent)
        : QNetworkAccessManager(parent)
    {
    }

    QString folder;

protected:
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &request, QIODevice *data) override
    {
        if (op == GetOperation && IsWebPlace(request.url())) {
            QNetworkRequest asIs(request);
            Zentrova::network::http::BoundedReply::AskForEncoding(asIs, false);
            return new Zentrova::markpane::BoundedPictureReply(
                QNetworkAccessManager::createRequest(op, asIs, nullptr), this);
        }
        if (op == GetOperation && IsPicturePlace(request.url()))
            return QNetworkAccessManager::createRequest(op, request, data);
        return QNetworkAccessManager::createRequest(GetOperation, QNetworkRequest(QUrl()), nullptr);
    }

private:
    static bool IsWebPlace(const QUrl &url)
    {
        const QString scheme = url.scheme().toLower();
        return scheme == QLatin1String("http") || scheme == QLatin1String("https");
    }

    bool IsPicturePlace(const QUrl &url) const
    {
        if (url.scheme().toLower() == QLatin1String("data"))
            return true;
        return url.isLocalFile() && !folder.isEmpty() && Zentrova::markpane::IsInFolder(url.toLocalFile(), folder);
    }
};

} // namespace

DescriptionPage::DescriptionPage(QObject *parent)
    : QWebPage(parent)
{
    QWebSettings *page = settings();
    page->setAttribute(QWebSettings::JavascriptEnabled, false);
    page->setAttribute(QWebSettings::PluginsEnabled, false);
    page->setAttribute(QWebSettings::JavaEnabled, false);
    page->setAttribute(QWebSettings::LocalStorageEnabled, false);
    page->setAttribute(QWebSettings::OfflineStorageDatabaseEnabled, false);
    page->setAttribute(QWebSettings::OfflineWebApplicationCacheEnabled, false);
    setNetworkAccessManager(new PictureOnlyAccess(this));
    setLinkDelegationPolicy(QWebPage::DelegateAllLinks);
}

void DescriptionPage::SetPictureFolder(const QString &folder)
{
    if (auto *access = dynamic_cast<PictureOnlyAccess *>(networkAccessManager()))
        access->folder = folder;
}

void DescriptionPage::ShowHtml(const QString &html, const QUrl &baseUrl)
{
    m_ownLoad = true;
    mainFrame()->setHtml(html, baseUrl);
    m_ownLoad = false;
}

void DescriptionPage::ShowBlank()
{
    m_ownLoad = true;
    mainFrame()->setUrl(QUrl(QStringLiteral("about:blank")));
    m_ownLoad = false;
}

// A clicked link is reported as the delegation policy says; no navigation
// but the page's own loads is followed, in the main frame or in any other.
bool DescriptionPage::acceptNavigationRequest(QWebFrame *frame, const QNetworkRequest &request, NavigationType type)
{
    if (type == NavigationTypeLinkClicked) {
        QWebPage::acceptNavigationRequest(frame, request, type);
        return false;
    }
    return m_ownLoad && frame == mainFrame();
}
