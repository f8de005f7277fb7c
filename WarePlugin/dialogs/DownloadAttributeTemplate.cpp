/*
 * Runs one template download under a modal progress dialog and remembers whether the file reached
 * its place. The name and save path must be set before Download, which blocks until the dialog
 * closes. Meanwhile OnDownloadFinish moves the finished part file to the save path and records the
 * result that IsSucceeded returns.
 */
#include "WarePlugin/dialogs/DownloadAttributeTemplate.h"

#include "WarePlugin/commands/ImportTemplateFiles.h"
#include "WarePlugin/dialogs/DownloadFileProgressDlg.h"
#include "common/core/ui/BaseDialog.h"
#include "common/core/ui/BaseDialogTitle.h"
#include "common/utils/ZLog.h"

namespace Zentrova {
namespace ware {

DownloadAttributeTemplate::DownloadAttributeTemplate(QWidget *parent)
    : QWidget(parent)
{
}

DownloadAttributeTemplate::~DownloadAttributeTemplate() = default;

// The object can live on the stack because Download returns only after the dialog has closed, with
// the result already recorded.
bool DownloadAttributeTemplate::Fetch(const QString &name, const QString &path)
{
    DownloadAttributeTemplate download;
    download.SetSavePath(path);
    download.SetTemplateName(name);
    download.Download();
    return download.IsSucceeded();
}

void DownloadAttributeTemplate::SetSavePath(const QString &path)
{
    m_savePath = path;
}

void DownloadAttributeTemplate::SetTemplateName(const QString &name)
{
    m_templateName = name;
}

void DownloadAttributeTemplate::SetShowsBadAddress(bool shows)
{
    m_showsBadAddress = shows;
}

QString DownloadAttributeTemplate::GetTemplateUrl() const
{
    return ImportTemplateFiles::TemplateUrl(m_templateName);
}

// The download writes a file of its own beside the path, which a workbook
// then replaces the path with.
void DownloadAttributeTemplate::Download()
{
    if (m_templateName.isEmpty()) {
        ZLOG_ERROR("ware", tr("下载导入模板：模板名称为空！"));
        return;
    }
    const QString url = GetTemplateUrl();
    // An empty save path always stops here; an empty address does so only while m_showsBadAddress
    // is off.
    if ((url.isEmpty() && !m_showsBadAddress) || m_savePath.isEmpty())
        return;
    core::ui::BaseDialog<ui::DownloadFileProgressDlg> dialog(this);
    dialog.setObjectName(QStringLiteral("template_download_dialog"));
    dialog.Title()->SetTitle(tr("下载模板"));
    ui::DownloadFileProgressDlg *progress = dialog.Content();
    if (!progress) {
        ZLOG_ERROR("ware", QStringLiteral("DownloadImportCSVTemplate::InitProgressDialog failed!"));
        m_succeeded = false;
        dialog.exec();
        return;
    }
    // Connected before the start, so that even an immediate finish is received.
    connect(progress, &ui::DownloadFileProgressDlg::downloadFinishedSignal, this,
            &DownloadAttributeTemplate::OnDownloadFinish);
    progress->StartDownload(url, ImportTemplateFiles::PartPath(m_savePath));
    dialog.exec();
}

void DownloadAttributeTemplate::OnDownloadFinish(bool bSuccess, QString path)
{
    // Place is tried only after a successful download; if it fails, the whole download counts as
    // failed.
    m_succeeded = bSuccess && ImportTemplateFiles::Place(path, m_savePath);
    // The dialog has seen a successful transfer, so the failed placing has to be written into it;
    // sender() is that dialog only while its signal is being handled.
    if (bSuccess && !m_succeeded)
        qobject_cast<ui::DownloadFileProgressDlg *>(sender())->SetInfoText(tr("文件下载失败，请您稍后重试。"));
}

} // namespace ware
} // namespace Zentrova
