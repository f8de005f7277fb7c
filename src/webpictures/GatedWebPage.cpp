#include "webpictures/GatedWebPage.h"

#include "webpictures/BoundedPictureReply.h"
#include "webpictures/GatedReply.h"
#include "webpictures/PicturePolicy.h"

#include <QNetworkAccessManager>
#include <QNetworkRequest>

namespace Zentrova {
namespace webpictures {

namespace {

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
        auto *reply = new GatedReply(QNetworkAccessManager::createRequest(op, request, outgoingData), this);
        m_page->Watch(reply);
        return reply;
    }

private:
    GatedWebPage *m_page;
};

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
