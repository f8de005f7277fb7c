/*
 * Shows one document and controls the two ways it can reach out. Requests go through
 * PictureOnlyAccess, which swaps a disallowed address for an empty one and wraps the reply in a
 * BoundedPictureReply. Navigations go through acceptNavigationRequest, which agrees only while
 * m_ownLoad is set, and ShowHtml and ShowBlank set it just around their own load.
 */
#include "markpane/DescriptionPage.h"

#include "common/network/http/BoundedReply.h"
#include "common/utils/ZLog.h"
#include "markpane/PictureCopy.h"
#include "webpictures/BoundedPictureReply.h"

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
    explicit PictureOnlyAccess(Zentrova::webpictures::GatedWebPage *page)
        : QNetworkAccessManager(page)
        , m_page(page)
    {
    }

    // Empty until SetPictureFolder is called, and while it is empty no local file is let through.
    QString folder;

protected:
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &request, QIODevice *) override
    {
        QNetworkRequest asked(request);
        // The engine needs a reply object even for a refused request, so the address is emptied
        // instead of returning null. This happens to a POST to a web address as well as to a GET
        // for a data: address.
        if (op != GetOperation || !(IsWebPlace(request.url()) || IsPicturePlace(request.url())))
            asked = QNetworkRequest(QUrl());
        else if (IsWebPlace(request.url()))
            Zentrova::network::http::BoundedReply::AskForEncoding(asked, false);
        // The operation is fixed to GET and the body to null, so nothing the document submits is
        // sent as a body.
        auto *reply = new Zentrova::webpictures::BoundedPictureReply(
            QNetworkAccessManager::createRequest(GetOperation, asked, nullptr), this);
        m_page->Watch(reply);
        return reply;
    }

private:
    static bool IsWebPlace(const QUrl &url)
    {
        const QString scheme = url.scheme().toLower();
        return scheme == QLatin1String("http") || scheme == QLatin1String("https");
    }

    bool IsPicturePlace(const QUrl &url) const
    {
        return url.isLocalFile() && !folder.isEmpty() && Zentrova::markpane::IsInFolder(url.toLocalFile(), folder);
    }

    Zentrova::webpictures::GatedWebPage *m_page;
};

} // namespace

DescriptionPage::DescriptionPage(QObject *parent)
    : GatedWebPage(parent)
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
    // PictureOnlyAccess has no Q_OBJECT macro, so qobject_cast could not tell it apart. With a
    // different manager set on the page the folder is ignored.
    if (auto *access = dynamic_cast<PictureOnlyAccess *>(networkAccessManager()))
        access->folder = folder;
}

bool DescriptionPage::ShowHtml(const QString &html, const QUrl &baseUrl)
{
    // The flag holds only during the call, so a refresh or a frame load that the document starts
    // later finds it false.
    m_ownLoad = true;
    SetHtml(ShownMarkup(html), baseUrl);
    m_ownLoad = false;
    // Judges the text given, not the notice shown for it: 1048576 characters still count as shown,
    // one more does not.
    return html.size() <= kMaxShownChars;
}

QString DescriptionPage::ShownMarkup(const QString &markup)
{
    if (markup.size() <= kMaxShownChars)
        return markup;
    ZLOG_WARN("main", QStringLiteral("description of %1 characters not shown").arg(markup.size()));
    return QStringLiteral("<p>%1</p>").arg(tr("商品描述有%1个字符，过长，无法显示。").arg(markup.size()));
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
        // Called only because it emits linkClicked under the delegation policy; its answer is
        // dropped.
        QWebPage::acceptNavigationRequest(frame, request, type);
        return false;
    }
    // A request for a new window comes with a null frame and so fails the comparison too.
    return m_ownLoad && frame == mainFrame();
}
