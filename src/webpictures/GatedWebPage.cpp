#include "webpictures/GatedWebPage.h"

#include "common/network/http/BoundedReply.h"
#include "webpictures/BoundedPictureReply.h"
#include "webpictures/GatedReply.h"
#include "webpictures/PicturePolicy.h"

#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QWebFrame>
#include <QWebSettings>

namespace Zentrova {
namespace webpictures {

namespace {

// Bodies are asked for as they are: left to itself, Qt asks for gzip and
// inflates it without a limit.
class GatedAccess : public QNetworkAccessManager
{
public:
    explicit GatedAccess(GatedWebPage *page)
        : QNetworkAccessManager(page)
        , m_page(page)
    {
    }

protected:
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &request, QIODevice *outgoingData) override
    {
        QNetworkRequest asked(request);
        network::http::BoundedReply::AskForEncoding(asked, false);
        auto *reply = new GatedReply(QNetworkAccessManager::createRequest(op, asked, outgoingData), this);
        m_page->Watch(reply);
        return reply;
    }

private:
    GatedWebPage *m_page;
};

// An SVG drawing's uses of its own parts multiply with each level: a few
// hundred bytes of them keep the engine busy for minutes, and its filters
// fill drawings of any size. Drawn nowhere, they are never expanded.
const char kHiddenDrawings[] = "svg { display: none !important; }";

bool IsEngineDecoded(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("data") || scheme == QLatin1String("blob");
}

} // namespace

GatedWebPage::GatedWebPage(QObject *parent)
    : QWebPage(parent)
{
    setNetworkAccessManager(new GatedAccess(this));
    settings()->setUserStyleSheetUrl(QUrl(QStringLiteral("data:text/css;charset=utf-8;base64,")
                                          + QString::fromLatin1(QByteArray(kHiddenDrawings).toBase64())));
}

void GatedWebPage::SetHtml(const QString &html, const QUrl &baseUrl)
{
    mainFrame()->setHtml(WithPolicy(html), baseUrl);
}

void GatedWebPage::Watch(ForwardedReply *reply)
{
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        if (reply->Refused())
            emit PictureRefused(LoggedAddress(reply->url()));
    });
}

bool GatedWebPage::acceptNavigationRequest(QWebFrame *frame, const QNetworkRequest &request, NavigationType type)
{
    if (IsEngineDecoded(request.url())) {
        LoggedRefusal(QStringLiteral("page refused, its address is decoded past the picture gate: %1")
                          .arg(LoggedAddress(request.url())));
        return false;
    }
    return QWebPage::acceptNavigationRequest(frame, request, type);
}

void GatedWebPage::javaScriptConsoleMessage(const QString &message, int lineNumber, const QString &sourceID)
{
    const QString address = RefusedByPolicy(message, kLoggedAddressChars);
    if (address.isEmpty())
        return QWebPage::javaScriptConsoleMessage(message, lineNumber, sourceID);
    LoggedRefusal(QStringLiteral("picture refused, its address is decoded past the picture gate: %1").arg(address));
    emit PictureRefused(address);
}

} // namespace webpictures
} // namespace Zentrova
