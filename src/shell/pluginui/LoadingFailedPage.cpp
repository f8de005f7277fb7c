/*
 * Builds the page for a failed load, a label with the error code and a refresh link, and turns a
 * click on that link into the refresh signal with the stored plug-in id.
 */
#include "shell/pluginui/LoadingFailedPage.h"

#include <QLabel>
#include <QVBoxLayout>

namespace Zentrova {
namespace Plugin {

LoadingFailedPage::LoadingFailedPage(int nErrorCode, QWidget *parent)
    : QWidget(parent)
{
    auto *label = new QLabel(this);
    label->setObjectName(QStringLiteral("loadingFailedLabel"));
    label->setFixedSize(289, 45);
    label->setStyleSheet(QStringLiteral("background-image: url(:/images/loadingfailed.png);"));
    label->setAlignment(Qt::AlignCenter);
    label->setTextFormat(Qt::RichText);
    // The link is never followed; any address will do.
    label->setText(tr("加载过程中出现异常(%1)，请点击").arg(nErrorCode)
                   + QStringLiteral("<a href=\"refresh\">%1</a>").arg(tr("刷新")) + tr("。"));
    // QLabel emits linkActivated because opening external links is off by default; turning it on
    // would stop the refresh.
    connect(label, &QLabel::linkActivated, this, &LoadingFailedPage::OnRefresh);
    auto *layout = new QVBoxLayout(this);
    layout->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
}

void LoadingFailedPage::SetPluginId(int nPluginId)
{
    m_nPluginId = nPluginId;
}

int LoadingFailedPage::GetPluginId() const
{
    return m_nPluginId;
}

void LoadingFailedPage::OnRefresh()
{
    // Carries 0 until SetPluginId has been called, so the id must be set before the page is used.
    emit refresh(m_nPluginId);
}

} // namespace Plugin
} // namespace Zentrova
