#pragma once

#include <QUrl>
#include <QWebView>

namespace Zentrova {
namespace webpictures {
class GatedWebPage;
}

namespace Plugin {

// The server's consent page for a vendor's plug-in. Any link in it counts as
// the merchant's consent: the address is not followed, the window that holds
// the page closes and OnAuth asks for the authorisation.
class AuthHtmlWidget : public QWebView
{
    Q_OBJECT

public:
    explicit AuthHtmlWidget(QWidget *parent = nullptr);

    void SetPlugin(int nCategoryId, int nPluginId);
    // The consent page's markup, shown with the picture policy.
    void ShowHtml(const QString &html);

signals:
    void OnAuth(int nCategoryId, int nPluginId);

public slots:
    void OnAuthClicked(const QUrl &url);

private:
    int m_nCategoryId = 0;
    int m_nPluginId = 0;
    webpictures::GatedWebPage *m_page;
};

} // namespace Plugin
} // namespace Zentrova
