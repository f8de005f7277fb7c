/*
 * Takes the user through installing a certificate control and enrolling for a certificate.
 * InstallPluginAndCert drives it: it downloads the installer, has it checked and run, probes for
 * the control and offers a retry, then opens the enrolment page and returns the certificate check.
 * The dialogs are modal and the installer is waited for, so these calls block and belong on the
 * GUI thread.
 */
#include "interface/CertExports.h"

#include "common/core/ui/BaseDialog.h"
#include "common/core/ui/BaseDialogTitle.h"
#include "common/core/ui/DownloadFileProgressDlg.h"
#include "common/core/ui/MsgBox.h"
#include "common/core/ui/ShowMsgBox.h"
#include "common/network/config/AppPaths.h"
#include "common/network/config/NetworkConfig.h"
#include "common/network/request/ZVGetPassportToken.h"
#include "common/utils/FileSha256.h"
#include "common/utils/ZLog.h"
#include "interface/CertSettings.h"
#include "interface/ZVCertInterface.h"

#include <QCoreApplication>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QUrl>
#include <QWebSettings>
#include <QWebView>

#include <memory>
#include <new>

namespace Zentrova {
namespace Interface {

namespace {

using core::ui::BaseDialog;
using core::ui::DownloadFileProgressDlg;
using Plugin::request::ZVCertInterface;

const int kTokenTimeOutMs = 180000;
const int kEnrollPageWidth = 1100;
const char kInstallerName[] = "QXCert.exe";

// The context is fixed, so translations must be filed under it; without one the source text is
// returned.
QString Text(const char *source)
{
    return QCoreApplication::translate("Zentrova::Interface", source);
}

bool IsControlInstalled()
{
    ZVCertInterface view;
    return view.CheckInstalled();
}

bool IsCertificateVerified()
{
    ZVCertInterface view;
    return view.CertCheck();
}

// Any result other than Yes, such as the box being closed, counts as no.
bool AskYesNo(int iconKind, const QString &text)
{
    return core::ui::ShowMsgBox(iconKind, Text("橙岭工作台"), text, QMessageBox::Yes | QMessageBox::No)
           == QMessageBox::Yes;
}

// A program is run only when it is known to be the makers': its configured
// digest matches, or, without one, it came from the makers' host over https
// (a download's redirections never leave https). Empty when it may run.
QString InstallerRefusal(const QString &path)
{
    const CertSettings settings;
    const QByteArray expected = settings.GetInstallerSha256();
    // A configured digest decides alone: on a mismatch the https rule below is not consulted.
    if (!expected.isEmpty())
        return utils::FileSha256(path) == expected ? QString() : QStringLiteral("数字证书控件校验失败，已拒绝运行。");
    // QUrl lowercases the scheme, so an address written with HTTPS matches too.
    if (QUrl(settings.GetInstallerUrl()).scheme() == QLatin1String("https"))
        return QString();
    return QStringLiteral("数字证书控件不是经 https 下载的，也未配置校验值，无法确认来源，已拒绝运行。");
}

// Declined ends the whole installation, while Ran and Refused both lead the caller to probe for
// the control.
enum class InstallerRun { Ran, Refused, Declined };

InstallerRun RunInstaller(QString &installer)
{
    const QString refusal = InstallerRefusal(installer);
    if (!refusal.isEmpty()) {
        ZLOG_ERROR("main", refusal);
        // Removed so that a refused program does not stay behind in the folder.
        QFile::remove(installer);
        core::ui::ShowAppErrorMsgBox(refusal);
        return InstallerRun::Refused;
    }
    if (!AskYesNo(core::ui::MsgBox::Question, QStringLiteral("数字证书控件已下载，是否立即安装？"))) {
        ZLOG_ERROR("main", QStringLiteral("数字证书控件未安装：用户取消"));
        return InstallerRun::Declined;
    }
    // The execute bit is given only after the check and the user's consent; a downloaded file may
    // not have it.
    QFile::setPermissions(installer, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Ran does not mean success: the caller finds that out by probing for the control.
    OpenCertPlugin(installer);
    return InstallerRun::Ran;
}

} // namespace

bool CurrentCertCheck()
{
    return IsCertificateVerified();
}

bool InstallPluginAndCert(QWidget *parent)
{
    // Without a private folder there is nowhere safe to put a program that will be run.
    const QString tempDir = network::config::GetTempDirPath();
    if (tempDir.isEmpty())
        ZLOG_ERROR("main", QStringLiteral("临时目录不可用，无法下载数字证书控件"));
    QString installer = tempDir + QLatin1String(kInstallerName);
    bool installed = IsControlInstalled();
    // A failed download or a refusal does not leave the loop: it goes on to the probe and then to
    // the retry question. An unusable temporary folder skips the download but takes the same path.
    while (!installed) {
        if (!tempDir.isEmpty() && DownLoadCertPlugin(installer, parent)
            && RunInstaller(installer) == InstallerRun::Declined)
            return false;
        if (IsControlInstalled()) {
            ZLOG_ERROR("main", QStringLiteral("检测数字证书控件环境成功！"));
            break;
        }
        if (!AskYesNo(core::ui::MsgBox::Failure, QStringLiteral("数字证书控件安装失败，是否重试？")))
            return false;
        // Probed again because the control may have been installed by other means while the
        // question was open.
        installed = IsControlInstalled();
    }
    // Reached also when the control was there from the start, so the page opens without first
    // asking whether a certificate is verified.
    OpenCertPage();
    return IsCertificateVerified();
}

bool DownLoadCertPlugin(QString &savePath, QWidget *parent)
{
    std::unique_ptr<BaseDialog<DownloadFileProgressDlg>> dialog(new (std::nothrow)
                                                                    BaseDialog<DownloadFileProgressDlg>(parent));
    // The nothrow allocation yields null on failure, which is reported as a failed download.
    if (!dialog || !dialog->Content())
        return false;
    // A file left by an earlier download must not pass for this one.
    if (QFile::exists(savePath) && !QFile::remove(savePath)) {
        ZLOG_ERROR("main", QStringLiteral("下载数字证书控件失败"));
        return false;
    }
    bool downloaded = false;
    // Connected before the download starts, so that an early finish is not missed. If the dialog
    // closes without the signal, the flag stays false.
    QObject::connect(dialog->Content(), &DownloadFileProgressDlg::downloadFinishedSignal,
                     [&downloaded](bool isSuccess, const QString &) { downloaded = isSuccess; });
    const QString title = Text("下载数字证书控件");
    dialog->Content()->SetInfoText(title);
    dialog->Title()->SetTitle(title);
    dialog->Content()->StartDownload(CertSettings().GetInstallerUrl(), savePath);
    dialog->exec();
    if (downloaded && QFile::exists(savePath)) {
        ZLOG_ERROR("main", QStringLiteral("下载数字证书控件成功"));
        return true;
    }
    ZLOG_ERROR("main", QStringLiteral("下载数字证书控件失败"));
    return false;
}

void OpenCertPage()
{
    network::request::ZVGetPassportToken token;
    // The page address needs the token, so without one no page opens; InstallPluginAndCert still
    // goes on to check the certificate.
    if (!token.StartSyncRequest(kTokenTimeOutMs))
        return;
    BaseDialog<QWebView> dialog;
    dialog.Title()->SetTitle(Text("数字证书"));
    QWebView *view = dialog.Content();
    // QtWebKit leaves plugins off by default, and a page that uses one would not get it.
    view->settings()->setAttribute(QWebSettings::PluginsEnabled, true);
    view->load(QUrl(
        network::config::NetworkConfig::Instance()->GetLoginFreeUrl(token.GetToken(), CertSettings().GetEnrollUrl())));
    view->setContextMenuPolicy(Qt::NoContextMenu);
    dialog.setFixedWidth(kEnrollPageWidth);
    dialog.exec();
}

bool OpenCertPlugin(QString &programPath)
{
    // Waits for the program to end. QProcess::execute gives -2 when it cannot start and -1 when it
    // crashes, so only a normal exit with code 0 is true.
    return QProcess::execute(programPath, QStringList()) == 0;
}

} // namespace Interface
} // namespace Zentrova
