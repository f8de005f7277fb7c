#include "shell/pluginui/AuthHtmlWidget.h"

#include "webpictures/GatedWebPage.h"

#include <QWebPage>

namespace Zentrova {
namespace Plugin {

AuthHtmlWidget::AuthHtmlWidget(QWidget *parent)
    : QWebView(parent)
{
    setPage(new webpictures::GatedWebPage(this));
    page()->setLinkDelegationPolicy(QWebPage::DelegateAllLinks);
    setContextMenuPolicy(Qt::NoContextMenu);
    connect(page(), &QWebPage::linkClicked, this, &AuthHtmlWidget::OnAuthClicked);
}

void AuthHtmlWidget::SetPlugin(int nCategoryId, int nPluginId)
{
    m_nCategoryId = nCategoryId;
    m_nPluginId = nPluginId;
}

void AuthHtmlWidget::OnAuthClicked(const QUrl &)
{
    if (QWidget *holder = parentWidget())
        holder->close();
    emit OnAuth(m_nCategoryId, m_nPluginId);
}

} // namespace Plugin
} // namespace Zentrova
