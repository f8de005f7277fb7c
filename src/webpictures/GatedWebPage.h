#pragma once

#include <QUrl>
#include <QWebPage>

namespace Zentrova {
namespace webpictures {

class ForwardedReply;

// A web page of outside content whose pictures come only through the
// picture gate: every reply of its network access is judged as a picture
// or a font when it is one (GatedReply), and its documents carry the
// picture policy, which keeps out what the web engine would decode itself
// (data: and blob: addresses), whether they come by address or by SetHtml.
// A document at such an address could carry no policy, so the page goes to
// none. Inline SVG, which no gate judges, is not drawn. A picture kept out
// shows as a broken one, is logged and reported by PictureRefused.
class GatedWebPage : public QWebPage
{
    Q_OBJECT

public:
    explicit GatedWebPage(QObject *parent = nullptr);

    // Replaces the main frame's document, the only way markup gets into a
    // page: the policy goes first, so that the parser puts it into the head
    // before any of the markup can ask for a picture or a font. Relative
    // addresses are read against baseUrl.
    void SetHtml(const QString &html, const QUrl &baseUrl = QUrl());
    // Reports reply's refusal, if it ends in one.
    void Watch(ForwardedReply *reply);

signals:
    void PictureRefused(const QString &address);

protected:
    bool acceptNavigationRequest(QWebFrame *frame, const QNetworkRequest &request, NavigationType type) override;
    void javaScriptConsoleMessage(const QString &message, int lineNumber, const QString &sourceID) override;
};

} // namespace webpictures
} // namespace Zentrova
