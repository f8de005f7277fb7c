/*
 * Shows the template web page and turns a click on one of its download links into an installed
 * template. The link signal arrives through the event loop, its href is decoded to an address, and
 * a TemplateDownload local to the call works with a progress dialog while exec() blocks. The
 * result leaves through DownloadTemplateFinished.
 */
#include "TradePlugin/templates/TemplateBrowserDlg.h"

#include "TradePlugin/templatefiles/TemplateDownload.h"
#include "TradePlugin/core/TradePaths.h"
#include "TradePlugin/templates/TemplateWebView.h"
#include "common/core/ui/BaseDialog.h"
#include "common/core/ui/DownloadFileProgressDlg.h"
#include "common/core/ui/ShowMsgBox.h"
#include "common/network/config/AppPaths.h"
#include "common/network/config/NetworkConfig.h"
#include "common/utils/ZLog.h"

#include <QHBoxLayout>
#include <QUrl>

namespace Zentrova {
namespace trade {

TemplateBrowserDlg::TemplateBrowserDlg(QWidget *parent)
    : QFrame(parent, Qt::WindowCloseButtonHint)
    , m_view(new TemplateWebView(this))
{
    setObjectName(QStringLiteral("TemplateBrowserDlg"));
    setWindowTitle(tr("下载快递模板"));
    resize(94, 70);
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(6);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view->setObjectName(QStringLiteral("axWidget"));
    m_view->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addWidget(m_view);
    // The download's modal dialogs run after the click has left the page's handlers.
    connect(m_view, &TemplateWebView::QxvaLinkActivated, this, &TemplateBrowserDlg::OnQxvaLink, Qt::QueuedConnection);
    m_view->load(QUrl(network::config::NetworkConfig::Instance()->GetTemplateUrl()));
}

void TemplateBrowserDlg::OnQxvaLink(const QString &href)
{
    DownloadTemplate(TemplateDownload::DecodeQxvaAddress(href));
}

void TemplateBrowserDlg::DownloadTemplate(const QString &address)
{
    // Declared before the progress dialog and so destroyed after it, because the success callback
    // captures this local by reference.
    TemplateDownload download(network::config::GetUserTemplatesDir(CurrentUid()), [this] { return AskOverwriteConfig(); });
    // Signal chained to signal: listeners connect to the page and need not know the download
    // object, which lives only for this call.
    connect(&download, &TemplateDownload::Installed, this, &TemplateBrowserDlg::DownloadTemplateFinished);
    core::ui::BaseDialog<core::ui::DownloadFileProgressDlg> progress(this);
    core::ui::DownloadFileProgressDlg *content = progress.Content();
    if (!content) {
        ZLOG_ERROR("trade", QStringLiteral("TemplateBrowserDlg::InitProgressDialog failed!"));
        progress.exec();
        return;
    }
    // Set before StartDownload so that the callback is already in place however soon the download
    // ends.
    content->SetSuccessCallback([&download](const QString &path) { download.OnDownloadFinished(path); });
    content->StartDownload(address, download.ArchivePath());
    progress.exec();
}

bool TemplateBrowserDlg::AskOverwriteConfig()
{
    // Any result other than Yes counts as a refusal to overwrite.
    return core::ui::ShowAppQuestionMsgBox(tr("模板图片有更新，是否要覆盖模板配置文件？"), this) == QMessageBox::Yes;
}

} // namespace trade
} // namespace Zentrova
