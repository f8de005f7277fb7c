/*
 * Shows a page of markup and turns a click on any of its links into the OnAuth signal, carrying
 * the ids given to SetPlugin.
 */
#include "shell/pluginui/AuthHtmlWidget.h"

#include "webpictures/GatedWebPage.h"

#include <QWebPage>

namespace Zentrova {
namespace Plugin {

AuthHtmlWidget::AuthHtmlWidget(QWidget *parent)
    : QWebView(parent)
    , m_page(new webpictures::GatedWebPage(this))
{
    setPage(m_page);
    // Without delegation the page would follow the link itself and linkClicked would not be
    // emitted. setPage comes first so that page() is m_page here.
    page()->setLinkDelegationPolicy(QWebPage::DelegateAllLinks);
    setContextMenuPolicy(Qt::NoContextMenu);
    connect(page(), &QWebPage::linkClicked, this, &AuthHtmlWidget::OnAuthClicked);
}

void AuthHtmlWidget::SetPlugin(int nCategoryId, int nPluginId)
{
    m_nCategoryId = nCategoryId;
    m_nPluginId = nPluginId;
}

void AuthHtmlWidget::ShowHtml(const QString &html)
{
    m_page->SetHtml(html);
}

void AuthHtmlWidget::OnAuthClicked(const QUrl &)
{
    if (QWidget *holder = parentWidget())
        holder->close();
    emit OnAuth(m_nCategoryId, m_nPluginId);
}

} // namespace Plugin
} // namespace Zentrova
