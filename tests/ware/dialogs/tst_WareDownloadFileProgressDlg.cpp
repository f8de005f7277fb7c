/*
 * Checks how the download dialog ends when a transfer does not complete: cancelled by its button,
 * destroyed mid-transfer, or timed out. A local server holds its reply, so a download begun
 * through StartHeld stays running until the test acts on it. The timeout case skips the network
 * and hands the result straight to the dialog. The checks follow at once, with no event loop
 * between, so each outcome has to be in place when the triggering call returns.
 */
#include "WarePlugin/dialogs/DownloadFileProgressDlg.h"
#include "common/core/ui/BaseDialog.h"
#include "support/FakeHttpServer.h"
#include "support/LogCapture.h"

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using Zentrova::core::ui::BaseDialog;
using Zentrova::test::FakeHttpResponse;
using Zentrova::test::FakeHttpServer;
using Zentrova::test::LogCapture;
using Zentrova::ware::ui::DownloadFileProgressDlg;

namespace {

QString Status(DownloadFileProgressDlg *dialog)
{
    return dialog->findChild<QLabel *>(QStringLiteral("m_InfoLabel"))->text();
}

} // namespace

class tst_WareDownloadFileProgressDlg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cancelAbortsAndClosesQuietly();
    void destroyedWhileRunningStaysQuiet();
    void timeOutIsLoggedOnTrade();

private:
    // Starts the held download in a shown dialog; the spy counts canceled().
    void StartHeld(BaseDialog<DownloadFileProgressDlg> &shell, const QString &name);

    FakeHttpServer m_server;
    QTemporaryDir m_dir;
};

void tst_WareDownloadFileProgressDlg::initTestCase()
{
    QVERIFY(m_server.Listen());
    QVERIFY(m_dir.isValid());
    m_server.Route("GET", QStringLiteral("/tpl/slow.csv"), FakeHttpResponse::Hold());
}

// Earlier requests are cleared before the start, so the wait for one request is met by this
// download and not by a previous test's. On return the transfer is known to be under way.
void tst_WareDownloadFileProgressDlg::StartHeld(BaseDialog<DownloadFileProgressDlg> &shell, const QString &name)
{
    shell.show();
    m_server.ClearRequests();
    shell.Content()->StartDownload(m_server.Url(QStringLiteral("/tpl/slow.csv")), m_dir.filePath(name));
    QVERIFY(m_server.WaitForRequests(1));
}

void tst_WareDownloadFileProgressDlg::cancelAbortsAndClosesQuietly()
{
    BaseDialog<DownloadFileProgressDlg> shell;
    QSignalSpy canceled(shell.Content(), &DownloadFileProgressDlg::canceled);
    QSignalSpy finished(shell.Content(), &DownloadFileProgressDlg::downloadFinishedSignal);
    StartHeld(shell, QStringLiteral("cancel.csv"));
    shell.Content()->findChild<QPushButton *>(QStringLiteral("m_Cancel"))->click();
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().first().toBool(), false);
    // A press on the button is reported through downloadFinishedSignal(false) alone; canceled()
    // stays silent.
    QCOMPARE(canceled.count(), 0);
    QCOMPARE(Status(shell.Content()), QStringLiteral("下载文件被取消！"));
    QVERIFY(!shell.isVisible());
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("cancel.csv"))));
}

void tst_WareDownloadFileProgressDlg::destroyedWhileRunningStaysQuiet()
{
    int canceled = 0;
    {
        BaseDialog<DownloadFileProgressDlg> shell;
        // The counter lives outside the inner scope, so it can still be read once the dialog is
        // gone; a spy would need the dialog to exist when it is built.
        connect(shell.Content(), &DownloadFileProgressDlg::canceled, this, [&canceled] { ++canceled; });
        StartHeld(shell, QStringLiteral("gone.csv"));
    }
    QCOMPARE(canceled, 0);
}

void tst_WareDownloadFileProgressDlg::timeOutIsLoggedOnTrade()
{
    BaseDialog<DownloadFileProgressDlg> shell;
    LogCapture log;
    shell.Content()->OnDownloadResult(Zentrova::network::http::HTTP_STATE_TIMEOUT, {});
    QCOMPARE(Status(shell.Content()), QStringLiteral("下载文件超时，请您一会重试！"));
    const QString lines = QString::fromUtf8(log.Text());
    QVERIFY2(lines.contains(QRegularExpression(QStringLiteral("ERROR trade .*文件下载超时\\."))), qPrintable(lines));
}

QTEST_MAIN(tst_WareDownloadFileProgressDlg)
#include "tst_WareDownloadFileProgressDlg.moc"
