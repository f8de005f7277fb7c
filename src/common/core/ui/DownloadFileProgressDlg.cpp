/*
 * Runs one file download through HttpRequestManage and shows its progress and outcome.
 * StartDownload hands over a task whose callbacks are SetProgress and OnDownloadResult; the latter
 * marks the end, emits the signal, calls the matching callback and relabels the button. m_pHttp
 * and m_bFinished together tell whether there is an exchange to abort. Cancelling, closing and
 * destroying all go through AbortRunning first and then close the surrounding dialog.
 */
#include "common/core/ui/DownloadFileProgressDlg.h"
#include "common/core/ui/OutsideRichText.h"
#include "common/core/ui/ParentDialog.h"

#include "common/network/http/DOWNLOADFILE_PARAM.h"
#include "common/network/http/HttpRequestManage.h"
#include "common/network/http/SimpleHttp.h"
#include "common/utils/ZLog.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QUrl>

#include <boost/bind/bind.hpp>

namespace Zentrova {
namespace core {
namespace ui {

using network::http::DOWNLOADFILE_PARAM;
using network::http::HTTP_RETURN_RESULT;
using network::http::HTTP_RETURN_STATE;
using network::http::HttpRequestManage;

namespace {

const int kDownloadTimeOutMs = 180000;

} // namespace

DownloadFileProgressDlg::DownloadFileProgressDlg(QWidget *parent)
    : QFrame(parent, Qt::WindowCloseButtonHint)
{
    SetupUi();
    connect(m_pCancel, &QPushButton::clicked, this, &DownloadFileProgressDlg::OnCancel);
}

DownloadFileProgressDlg::~DownloadFileProgressDlg()
{
    // The task's callbacks hold a bare pointer to this object, so a running exchange is aborted
    // while the members they use still exist.
    AbortRunning();
    CloseShell();
}

void DownloadFileProgressDlg::SetupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("DownloadFileProgressDlg"));
    // The children have fixed positions and no layout, so the size is pinned to the one they were
    // placed for.
    resize(410, 120);
    setMinimumSize(410, 120);
    setMaximumSize(410, 120);

    m_pProgressBar = new QProgressBar(this);
    m_pProgressBar->setObjectName(QStringLiteral("progressBar"));
    m_pProgressBar->setGeometry(12, 42, 387, 23);
    m_pProgressBar->setValue(0);
    m_pProgressBar->setAlignment(Qt::AlignCenter);

    m_pInfoLabel = new QLabel(this);
    m_pInfoLabel->setObjectName(QStringLiteral("m_InfoLabel"));
    m_pInfoLabel->setGeometry(13, 12, 382, 20);

    m_pCancel = new QPushButton(this);
    m_pCancel->setObjectName(QStringLiteral("m_Cancel"));
    m_pCancel->setGeometry(161, 87, 75, 23);
    m_pCancel->setFocusPolicy(Qt::TabFocus);

    RetranslateUi();
    QMetaObject::connectSlotsByName(this);
}

void DownloadFileProgressDlg::RetranslateUi()
{
    setWindowTitle(QCoreApplication::translate("DownloadFileProgressDlg", "下载快递模板"));
    m_pInfoLabel->setText(QCoreApplication::translate("DownloadFileProgressDlg", "正在下载快递模板，请等待..."));
    m_pCancel->setText(QCoreApplication::translate("DownloadFileProgressDlg", "取消"));
}

void DownloadFileProgressDlg::StartDownload(const QString &url, const QString &savePath)
{
    // A rejected call only shows its reason: neither the finished signal nor a callback follows,
    // so a caller must not wait for one.
    if (url.isEmpty() || !QUrl(url).isValid()) {
        SetInfoText(tr("下载路径为空或无效！"));
        return;
    }
    if (savePath.isEmpty()) {
        SetInfoText(tr("保存的路径为空，请确认！"));
        return;
    }
    m_savePath = savePath;
    // Reset before AddTask, because OnDownloadResult may already set it within that call; a reset
    // afterwards would wipe out that end.
    m_bFinished = false;

    using namespace boost::placeholders;
    auto *task = new DOWNLOADFILE_PARAM(
        url, m_savePath, boost::bind(&DownloadFileProgressDlg::OnDownloadResult, this, _1, _2),
        kDownloadTimeOutMs, boost::bind(&DownloadFileProgressDlg::SetProgress, this, _1, _2), true);
    // A file that cannot be opened ends the download inside AddTask; the
    // result handler has then already cleared the running exchange.
    network::http::SimpleHttp *http = HttpRequestManage::Instance()->AddTask(task);
    if (!m_bFinished)
        m_pHttp = http;
}

// The text may tell a download's failure in the server's words.
void DownloadFileProgressDlg::SetInfoText(const QString &text)
{
    OutsideRichText::Show(m_pInfoLabel, text);
}

void DownloadFileProgressDlg::SetProgress(int percent, int total)
{
    Q_UNUSED(total);
    m_pProgressBar->setValue(percent);
}

QString DownloadFileProgressDlg::OutcomeText(HTTP_RETURN_STATE state, int statusCode)
{
    switch (state) {
    case network::http::HTTP_STATE_FINISHED:
        // A finished exchange is not yet a success: a 404 answer that arrives in full also has
        // this state and gets the failure text.
        return statusCode == 200 ? tr("文件下载完成！") : tr("文件下载失败，请您稍后重试。");
    case network::http::HTTP_STATE_TIMEOUT:
        return tr("下载文件超时，请您一会重试！");
    case network::http::HTTP_STATE_CANCELED:
        return tr("下载文件被取消！");
    default:
        return tr("文件下载失败，请您稍后重试。");
    }
}

void DownloadFileProgressDlg::OnDownloadResult(HTTP_RETURN_STATE state, const HTTP_RETURN_RESULT &result)
{
    // The end is recorded before anyone is told, so a receiver that closes the dialog finds
    // nothing left to abort and causes no canceled().
    m_bFinished = true;
    m_pHttp = nullptr;
    const bool success = state == network::http::HTTP_STATE_FINISHED && result.statusCode == 200;
    SetInfoText(OutcomeText(state, result.statusCode));
    if (state == network::http::HTTP_STATE_TIMEOUT)
        ZLOG_ERROR("trade", tr("文件下载超时."));

    // Emitted for success and failure alike, and before the callbacks. The path is passed even
    // when the download failed, so receivers have to look at the first argument.
    emit downloadFinishedSignal(success, m_savePath);
    if (success) {
        if (m_onSuccess)
            m_onSuccess(m_savePath);
        m_pProgressBar->setValue(100);
    } else {
        if (m_onFailure)
            m_onFailure(m_savePath);
        m_pProgressBar->setValue(0);
    }
    // The button stays connected to OnCancel; with m_bFinished set, that slot skips the abort and
    // just closes.
    m_pCancel->setText(tr("确定"));
}

void DownloadFileProgressDlg::AbortRunning()
{
    // Covers a dialog whose download never started as well as one whose download has ended;
    // neither emits canceled().
    if (m_bFinished || !m_pHttp)
        return;
    m_pHttp->Abort();
    // The switch governs canceled() alone. A cancelled result that reaches OnDownloadResult still
    // emits its signal and runs the failure callback.
    if (m_bEmitsCanceled)
        emit canceled();
}

void DownloadFileProgressDlg::CloseShell()
{
    CloseParentDialog(this);
}

void DownloadFileProgressDlg::OnCancel()
{
    AbortRunning();
    CloseShell();
}

void DownloadFileProgressDlg::closeEvent(QCloseEvent *event)
{
    AbortRunning();
    CloseShell();
    event->accept();
}

} // namespace ui
} // namespace core
} // namespace Zentrova
