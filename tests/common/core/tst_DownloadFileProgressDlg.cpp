/*
 * Runs DownloadFileProgressDlg inside a BaseDialog against a local HTTP server and checks what the
 * user sees, what is signalled and what is left on disk. initTestCase() starts the server and
 * temporary directory once for all tests, so downloads use different file names and recorded
 * requests may need clearing. In a test, a Probe is attached before StartDownload() and logs the
 * dialog's signals as text, whose content and order are then compared.
 */
#include "common/core/ui/BaseDialog.h"
#include "common/core/ui/DownloadFileProgressDlg.h"
#include "support/FakeHttpServer.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using Zentrova::core::ui::BaseDialog;
using Zentrova::core::ui::DownloadFileProgressDlg;
using Zentrova::test::FakeHttpResponse;
using Zentrova::test::FakeHttpServer;

namespace {

// The connected lambdas capture this, so a probe must stay where it is and not be copied while the
// dialog can still emit.
struct Probe
{
    explicit Probe(DownloadFileProgressDlg *dlg)
        : dialog(dlg)
    {
        QObject::connect(dlg, &DownloadFileProgressDlg::downloadFinishedSignal, dlg,
                         [this](bool ok, const QString &path) {
                             // A bool is formatted as a number, so a success reads "finished 1 "
                             // followed by the path and a failure "finished 0 ".
                             events << QStringLiteral("finished %1 %2").arg(ok).arg(path);
                         });
        QObject::connect(dlg, &DownloadFileProgressDlg::canceled, dlg,
                         [this] { events << QStringLiteral("canceled"); });
    }

    // The three widgets are found by object name; renaming one in the form makes findChild()
    // return null here.
    QString Status() const { return dialog->findChild<QLabel *>(QStringLiteral("m_InfoLabel"))->text(); }
    int Bar() const { return dialog->findChild<QProgressBar *>(QStringLiteral("progressBar"))->value(); }
    QPushButton *Button() const { return dialog->findChild<QPushButton *>(QStringLiteral("m_Cancel")); }
    // Ends on the first event of either kind, at once if one is already logged, and returns false
    // after ten seconds without any.
    bool WaitForEnd() const
    {
        return QTest::qWaitFor([this] { return !events.isEmpty(); }, 10000);
    }

    DownloadFileProgressDlg *dialog;
    QStringList events;
};

} // namespace

class tst_DownloadFileProgressDlg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void formIsFixed();
    void rejectsBadArguments_data();
    void rejectsBadArguments();
    void notFoundFails();
    void completedDownloadKeepsFile();
    void cancelAbortsAndCloses();
    void buttonOnlyClosesAfterEnd();

private:
    FakeHttpServer m_server;
    QTemporaryDir m_dir;
};

void tst_DownloadFileProgressDlg::initTestCase()
{
    QVERIFY(m_server.Listen());
    QVERIFY(m_dir.isValid());
    m_server.Route("GET", QStringLiteral("/tpl/waybill.zip"), FakeHttpResponse::Text(QByteArray(64 * 1024, 'z')));
    // A reply that is held back keeps this download unfinished, so cancelAbortsAndCloses() can act
    // in the middle of it.
    m_server.Route("GET", QStringLiteral("/tpl/slow.zip"), FakeHttpResponse::Hold());
}

void tst_DownloadFileProgressDlg::formIsFixed()
{
    BaseDialog<DownloadFileProgressDlg> shell;
    DownloadFileProgressDlg *dlg = shell.Content();
    QCOMPARE(dlg->objectName(), QStringLiteral("DownloadFileProgressDlg"));
    // Equal minimum and maximum sizes are what make the surrounding dialog report itself as not
    // resizable.
    QCOMPARE(dlg->minimumSize(), QSize(410, 120));
    QCOMPARE(dlg->maximumSize(), QSize(410, 120));
    QVERIFY(!shell.IsResizable());
    QCOMPARE(dlg->windowTitle(), QStringLiteral("下载快递模板"));
    Probe probe(dlg);
    QCOMPARE(probe.Status(), QStringLiteral("正在下载快递模板，请等待..."));
    QCOMPARE(probe.Button()->text(), QStringLiteral("取消"));
    QCOMPARE(probe.Bar(), 0);
}

void tst_DownloadFileProgressDlg::rejectsBadArguments_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("status");
    QTest::newRow("empty url") << "" << "a.zip" << "下载路径为空或无效！";
    // The IPv6 bracket is never closed, so the text is not empty but still no valid URL; both
    // cases share one message.
    QTest::newRow("invalid url") << "http://[::1" << "a.zip" << "下载路径为空或无效！";
    // The URL is well formed here, so the refusal can only come from the missing save path.
    QTest::newRow("empty path") << "http://127.0.0.1:1/a.zip" << "" << "保存的路径为空，请确认！";
}

void tst_DownloadFileProgressDlg::rejectsBadArguments()
{
    QFETCH(QString, url);
    QFETCH(QString, path);
    QFETCH(QString, status);
    BaseDialog<DownloadFileProgressDlg> shell;
    shell.show();
    Probe probe(shell.Content());
    shell.Content()->StartDownload(url, path);
    // Checked without waiting: bad arguments are refused inside StartDownload() itself.
    QCOMPARE(probe.Status(), status);
    probe.Button()->click();
    QVERIFY(!shell.isVisible());
    // A download that did not start emits neither signal, not even when the button closes the
    // dialog.
    QVERIFY(probe.events.isEmpty());
}

void tst_DownloadFileProgressDlg::notFoundFails()
{
    BaseDialog<DownloadFileProgressDlg> shell;
    shell.show();
    Probe probe(shell.Content());
    QString failedPath;
    shell.Content()->SetFailureCallback([&](const QString &p) { failedPath = p; });
    const QString path = m_dir.filePath(QStringLiteral("missing.zip"));
    // No route is registered for this name, which makes the server's answer a failure.
    shell.Content()->StartDownload(m_server.Url(QStringLiteral("/tpl/missing.zip")), path);
    QVERIFY(probe.WaitForEnd());

    // Comparing the whole list shows that a failure reports its end once and does not count as
    // cancelled.
    QCOMPARE(probe.events, QStringList{QStringLiteral("finished 0 %1").arg(path)});
    QCOMPARE(probe.Status(), QStringLiteral("文件下载失败，请您稍后重试。"));
    QCOMPARE(probe.Bar(), 0);
    QCOMPARE(probe.Button()->text(), QStringLiteral("确定"));
    QCOMPARE(failedPath, path);
    // A failed download must leave no empty or partial file at the target path.
    QVERIFY(!QFile::exists(path));
}

void tst_DownloadFileProgressDlg::completedDownloadKeepsFile()
{
    BaseDialog<DownloadFileProgressDlg> shell;
    shell.show();
    Probe probe(shell.Content());
    QString donePath;
    shell.Content()->SetSuccessCallback([&](const QString &p) { donePath = p; });
    const QString path = m_dir.filePath(QStringLiteral("waybill.zip"));
    shell.Content()->StartDownload(m_server.Url(QStringLiteral("/tpl/waybill.zip")), path);
    QVERIFY(probe.WaitForEnd());

    QCOMPARE(probe.events, QStringList{QStringLiteral("finished 1 %1").arg(path)});
    QCOMPARE(probe.Status(), QStringLiteral("文件下载完成！"));
    QCOMPARE(probe.Bar(), 100);
    QCOMPARE(donePath, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Read right after the finished signal, so the data has to be completely written by the time
    // it is emitted.
    QCOMPARE(file.readAll(), QByteArray(64 * 1024, 'z'));
}

void tst_DownloadFileProgressDlg::cancelAbortsAndCloses()
{
    BaseDialog<DownloadFileProgressDlg> shell;
    shell.show();
    Probe probe(shell.Content());
    const QString path = m_dir.filePath(QStringLiteral("slow.zip"));
    // The server is shared, so requests from earlier tests could satisfy the wait below before
    // this download has reached it.
    m_server.ClearRequests();
    shell.Content()->StartDownload(m_server.Url(QStringLiteral("/tpl/slow.zip")), path);
    QVERIFY(m_server.WaitForRequests(1));

    probe.Button()->click();
    // No wait stands between click and check: aborting reports the failed end first and the
    // cancellation after it, both before click() returns.
    QCOMPARE(probe.events, (QStringList{QStringLiteral("finished 0 %1").arg(path), QStringLiteral("canceled")}));
    QCOMPARE(probe.Status(), QStringLiteral("下载文件被取消！"));
    QVERIFY(!shell.isVisible());
    QVERIFY(!QFile::exists(path));
}

void tst_DownloadFileProgressDlg::buttonOnlyClosesAfterEnd()
{
    BaseDialog<DownloadFileProgressDlg> shell;
    shell.show();
    Probe probe(shell.Content());
    shell.Content()->StartDownload(m_server.Url(QStringLiteral("/tpl/waybill.zip")),
                                   m_dir.filePath(QStringLiteral("again.zip")));
    QVERIFY(probe.WaitForEnd());
    // Drops the finished entry, so that whatever is logged from here on comes from the button. The
    // button that cancels a running download must now just close the dialog.
    probe.events.clear();
    probe.Button()->click();
    QVERIFY(!shell.isVisible());
    QVERIFY(probe.events.isEmpty());
}

QTEST_MAIN(tst_DownloadFileProgressDlg)
#include "tst_DownloadFileProgressDlg.moc"
