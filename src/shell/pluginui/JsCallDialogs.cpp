/*
 * Opens the file choosers and the download dialog for a plug-in's commands. Each call blocks until
 * its dialog is closed; the choosers return a path, while a download reports through one of two
 * callbacks.
 */
#include "shell/pluginui/JsCallDialogs.h"

#include "common/core/ui/BaseDialog.h"
#include "common/core/ui/BaseDialogTitle.h"
#include "common/core/ui/DownloadFileProgressDlg.h"

#include <QFileDialog>

#include <memory>

namespace Zentrova {
namespace Plugin {

using core::ui::BaseDialog;
using core::ui::DownloadFileProgressDlg;

JsCallDialogs::JsCallDialogs(QWidget *parent)
    : m_parent(parent)
{
}

QString JsCallDialogs::GetSaveFileName(const QString &caption, const QString &proposed, const QString &filter)
{
    // An empty string means the user cancelled. If the parent window is already gone, m_parent is
    // null and the chooser opens without a parent.
    return QFileDialog::getSaveFileName(m_parent, caption, proposed, filter);
}

QString JsCallDialogs::GetOpenFileName(const QString &caption, const QString &proposed, const QString &filter)
{
    return QFileDialog::getOpenFileName(m_parent, caption, proposed, filter);
}

void JsCallDialogs::RunDownload(const QString &url, const QString &filePath, const DownloadFinished &finished,
                                const DownloadCanceled &canceled)
{
    std::unique_ptr<BaseDialog<DownloadFileProgressDlg>> dialog(new BaseDialog<DownloadFileProgressDlg>);
    DownloadFileProgressDlg *content = dialog->Content();
    // Without content there is nothing to run, and neither callback is called.
    if (!content)
        return;
    const QString title = QStringLiteral("下载文件");
    content->SetInfoText(title);
    dialog->Title()->SetTitle(title);
    // A cancel ends the transfer, which reports a failure first: the page hears
    // of one outcome only, the last, once the dialog is closed.
    bool wasCanceled = false;
    bool succeeded = false;
    // Tells a reported failure from no report at all, since succeeded is false in both cases.
    bool ended = false;
    QString savedPath;
    QObject::connect(content, &DownloadFileProgressDlg::canceled, content, [&wasCanceled] { wasCanceled = true; });
    // The locals are captured by reference, which works because exec() below keeps this function
    // running while the dialog is open.
    QObject::connect(content, &DownloadFileProgressDlg::downloadFinishedSignal, content,
                     [&](bool success, const QString &path) {
                         ended = true;
                         succeeded = success;
                         savedPath = path;
                     });
    // Started after the connections, so that even an immediate result is recorded.
    content->StartDownload(url, filePath);
    dialog->exec();
    // The cancel is tested first: after a cancel, ended may be true with succeeded false, and only
    // canceled() must run.
    if (wasCanceled)
        canceled();
    else if (ended)
        finished(succeeded, savedPath);
}

} // namespace Plugin
} // namespace Zentrova
