#include "markpane/DescriptionPage.h"

#include "common/network/http/BoundedReply.h"
#include "common/network/http/ReplyLimits.h"
#include "common/utils/ZLog.h"
#include "markpane/BoundedPictureReply.h"
#include "markpane/PictureCopy.h"
#include "platform/picturegate/PictureGate.h"

#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QWebFrame>
#include <QWebSettings>

namespace {

const int kLoggedAddressChars = 80;
// A web picture's limit in base64, with room for the type before it.
const qint64 kMaxDataAddressChars = Zentrova::network::http::ReplyLimits::kPicture / 3 * 4 + 1024;

const QString kEmptyData = QStringLiteral("data:,");

bool IsAddressEnd(QChar c)
{
    return c.isSpace() || c == QLatin1Char('"') || c == QLatin1Char('\'') || c == QLatin1Char('<')
           || c == QLatin1Char('>') || c == QLatin1Char(')');
}

// The page decodes data: addresses itself, past the network access: each is
// judged here, within a web picture's limit and by the size its picture
// declares.
bool IsAdmittedData(const QStringRef &address)
{
    using Zentrova::picture::PictureGate;
    if (address.size() > kMaxDataAddressChars)
        return false;
    const int comma = address.indexOf(QLatin1Char(','));
    if (comma < 0)
        return true;
    const QByteArray payload = address.mid(comma + 1).toLatin1();
    const bool base64 = address.left(comma).endsWith(QLatin1String(";base64"), Qt::CaseInsensitive);
    const QByteArray picture = base64 ? QByteArray::fromBase64(QByteArray::fromPercentEncoding(payload))
                                      : QByteArray::fromPercentEncoding(payload);
    const PictureGate::Verdict verdict = picture.isEmpty() ? PictureGate::Fits : PictureGate::JudgeBytes(picture);
    if (verdict != PictureGate::Fits)
        ZLOG_INFO("main", PictureGate::RefusalText(address.left(kLoggedAddressChars).toString(), verdict));
    return verdict == PictureGate::Fits;
}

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
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &request, QIODevice *) override
    {
        QNetworkRequest asked(request);
        if (op != GetOperation || !(IsWebPlace(request.url()) || IsPicturePlace(request.url())))
            asked = QNetworkRequest(QUrl());
        else if (IsWebPlace(request.url()))
            Zentrova::network::http::BoundedReply::AskForEncoding(asked, false);
        return new Zentrova::markpane::BoundedPictureReply(
            QNetworkAccessManager::createRequest(GetOperation, asked, nullptr), this);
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
    mainFrame()->setHtml(WithAdmittedData(html), baseUrl);
    m_ownLoad = false;
}

QString DescriptionPage::WithAdmittedData(const QString &html)
{
    static const QLatin1String scheme("data:");
    QString bounded;
    int from = 0;
    for (int at = html.indexOf(scheme, 0, Qt::CaseInsensitive); at >= 0;
         at = html.indexOf(scheme, from, Qt::CaseInsensitive)) {
        int end = at + scheme.size();
        while (end < html.size() && !IsAddressEnd(html.at(end)))
            ++end;
        bounded += html.midRef(from, at - from);
        const QStringRef address = html.midRef(at, end - at);
        bounded += IsAdmittedData(address) ? address : QStringRef(&kEmptyData);
        from = end;
    }
    if (from == 0)
        return html;
    bounded += html.midRef(from);
    return bounded;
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
