/*
 * Tests the progress dialog of a long job: VaProgressDialog is the handle the job holds, and
 * VaProgressFrame is the form inside the window. Create opens the window, the job then updates it
 * and polls IsCanceled, and SetFinished marks a regular end. What the cancel button and Escape do
 * depends on that state: while running they cancel first and close on the next press, once
 * finished they close at once. After the end a file path can be set, which brings up buttons that
 * open the file or its folder. A file URL handler catches those requests, so no other program
 * starts.
 */
#include "common/core/ui/VaProgressDialog.h"
#include "support/ModalAnswers.h"

#include <QDesktopServices>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using Zentrova::core::ui::BaseDialog;
using Zentrova::core::ui::VaProgressDialog;
using Zentrova::core::ui::VaProgressFrame;
using Zentrova::test::ModalAnswers;

namespace {

// Looks for the caption because two of the buttons share one object name. Hidden buttons are found
// too; null means that no button has this text.
QPushButton *ButtonWithText(QWidget *frame, const QString &text)
{
    for (QPushButton *button : frame->findChildren<QPushButton *>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// The window around the frame, or null before Create and after Close.
QWidget *DialogOf(const VaProgressDialog &progress)
{
    return progress.frame ? progress.frame->window() : nullptr;
}

// A running dialog as an export starts it.
void CreateRunning(VaProgressDialog &progress)
{
    progress.Create(QStringLiteral("正在导出商品..."), QStringLiteral("取消"), 0, 10);
    QVERIFY(progress.frame);
    // The tests check visibility and send mouse clicks, so the window has to be on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(DialogOf(progress)));
}

} // namespace

class tst_VaProgressDialog : public QObject
{
    Q_OBJECT

public slots:
    // The desktop's URL handler for "file" addresses while a test runs.
    void OpenUrl(const QUrl &url) { m_opened.append(url); }

private slots:
    void init();
    void cleanup();
    void formHasItsGeometry();
    void callsWithoutDialogAreIgnored();
    void cancelWhileRunningKeepsWindow();
    void escapeWhileRunningCancelsQuietly();
    void endedDialogCloses_data();
    void endedDialogCloses();
    void execRunsUntilClosedAndNotAfter();
    void openButtonsAppearWithFile();
    void openButtonsReachDesktop_data();
    void openButtonsReachDesktop();
    void refusedOpenIsReported();
    void retryButtonTakesItsCaptionShownOrNot();

private:
    QList<QUrl> m_opened;
};

void tst_VaProgressDialog::init()
{
    m_opened.clear();
    // The handler holds for the whole process. Setting it before each test also undoes the broken
    // one that a test may have put in its place.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "OpenUrl");
}

void tst_VaProgressDialog::cleanup()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

void tst_VaProgressDialog::formHasItsGeometry()
{
    // Built without VaProgressDialog, so the checks below see the form as it is before Create
    // changes it.
    BaseDialog<VaProgressFrame> shell;
    VaProgressFrame *frame = shell.Content();
    QCOMPARE(frame->minimumSize(), QSize(435, 140));
    QCOMPARE(frame->maximumSize(), QSize(435, 140));
    QCOMPARE(frame->findChild<QLabel *>(QStringLiteral("label"))->geometry(), QRect(12, 19, 411, 19));
    auto *bar = frame->findChild<QProgressBar *>(QStringLiteral("progressBar"));
    QCOMPARE(bar->geometry(), QRect(9, 57, 415, 20));
    // The form's own starting value; Create sets it to 0, as checked further down.
    QCOMPARE(bar->value(), 24);
    QCOMPARE(bar->alignment(), Qt::AlignCenter);
    QCOMPARE(ButtonWithText(frame, QStringLiteral("打开文件"))->geometry(), QRect(12, 101, 100, 23));
    QCOMPARE(ButtonWithText(frame, QStringLiteral("打开所在文件夹"))->geometry(), QRect(122, 101, 100, 23));
    // Both buttons carry the same object name. The second one closes the dialog, and the Exec test
    // relies on this order.
    const QList<QPushButton *> named = frame->findChildren<QPushButton *>(QStringLiteral("pushButton"));
    QCOMPARE(named.size(), 2);
    QCOMPARE(named.at(0)->geometry(), QRect(235, 101, 100, 23));
    QCOMPARE(named.at(1)->geometry(), QRect(350, 101, 75, 23));

    VaProgressDialog progress;
    CreateRunning(progress);
    auto *dialog = static_cast<BaseDialog<VaProgressFrame> *>(DialogOf(progress));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("橙岭工作台"));
    QCOMPARE(dialog->windowModality(), Qt::WindowModal);
    QVERIFY(!dialog->IsResizable());
    QCOMPARE(progress.frame->findChild<QLabel *>(QStringLiteral("label"))->text(), QStringLiteral("正在导出商品..."));
    bar = progress.frame->findChild<QProgressBar *>(QStringLiteral("progressBar"));
    QCOMPARE(bar->value(), 0);
    QCOMPARE(bar->maximum(), 10);
    progress.SetValue(4);
    progress.SetFormat(QStringLiteral("已导出%v个商品，共%m个商品"));
    // QProgressBar puts the value in place of %v and the number of steps, 10 - 0, in place of %m.
    QCOMPARE(bar->text(), QStringLiteral("已导出4个商品，共10个商品"));
    QVERIFY(ButtonWithText(progress.frame, QStringLiteral("取消"))->isVisible());
}

void tst_VaProgressDialog::callsWithoutDialogAreIgnored()
{
    VaProgressDialog progress;
    // Without a dialog the job counts as cancelled, so a loop that polls this comes to an end.
    QVERIFY(progress.IsCanceled());
    progress.SetValue(3);
    progress.SetText(QStringLiteral("x"));
    progress.SetFinished();
    // Must return at once: with no window, nothing could ever end its loop.
    progress.Exec();
    CreateRunning(progress);
    QVERIFY(!progress.IsCanceled());
    // Turns null when the dialog is deleted, which shows that Close deletes it at once rather than
    // later from the event loop.
    QPointer<QWidget> dialog = DialogOf(progress);
    progress.Close();
    QVERIFY(!dialog);
    QVERIFY(!progress.frame);
    QVERIFY(progress.IsCanceled());
    // A job may go on calling after Close, and the handle must take that as it did before Create.
    progress.SetButtonText(QStringLiteral("y"));
    progress.Exec();
}

void tst_VaProgressDialog::cancelWhileRunningKeepsWindow()
{
    VaProgressDialog progress;
    CreateRunning(progress);
    QSignalSpy canceled(progress.frame, &VaProgressFrame::CancelSignal);
    QPushButton *button = ButtonWithText(progress.frame, QStringLiteral("取消"));

    // The first click cancels: it sends the signal and changes the caption, but the window stays
    // so that the user can read how far the job got.
    QTest::mouseClick(button, Qt::LeftButton);

    QCOMPARE(canceled.count(), 1);
    QCOMPARE(button->text(), QStringLiteral("确定"));
    QVERIFY(progress.IsCanceled());
    QVERIFY(DialogOf(progress)->isVisible());

    // The same button now just closes the window and must not report a second cancel.
    QTest::mouseClick(button, Qt::LeftButton);

    QVERIFY(!DialogOf(progress)->isVisible());
    QCOMPARE(canceled.count(), 1);
    QVERIFY(progress.IsCanceled());
}

void tst_VaProgressDialog::escapeWhileRunningCancelsQuietly()
{
    VaProgressDialog progress;
    CreateRunning(progress);
    QSignalSpy canceled(progress.frame, &VaProgressFrame::CancelSignal);
    QPushButton *button = ButtonWithText(progress.frame, QStringLiteral("取消"));

    // Escape sets the cancelled state too, but without the signal and with the caption left alone.
    // Code that relies on CancelSignal alone does not hear of it, so a job has to poll IsCanceled.
    QTest::keyClick(button, Qt::Key_Escape);

    QVERIFY(progress.IsCanceled());
    QVERIFY(DialogOf(progress)->isVisible());
    QCOMPARE(button->text(), QStringLiteral("取消"));
    QCOMPARE(canceled.count(), 0);

    QTest::keyClick(button, Qt::Key_Escape);

    QVERIFY(!DialogOf(progress)->isVisible());
    QCOMPARE(canceled.count(), 0);
}

void tst_VaProgressDialog::endedDialogCloses_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("cancel button") << false;
    QTest::newRow("escape") << true;
}

void tst_VaProgressDialog::endedDialogCloses()
{
    QFETCH(bool, escape);
    VaProgressDialog progress;
    CreateRunning(progress);
    QSignalSpy canceled(progress.frame, &VaProgressFrame::CancelSignal);
    // From here on closing is no cancel: IsCanceled stays false although the window is gone.
    progress.SetFinished();
    // The job sets the closing caption itself, and the button is then found by it.
    progress.SetButtonText(QStringLiteral("确定"));
    QPushButton *button = ButtonWithText(progress.frame, QStringLiteral("确定"));

    if (escape)
        QTest::keyClick(button, Qt::Key_Escape);
    else
        QTest::mouseClick(button, Qt::LeftButton);

    QVERIFY(!DialogOf(progress)->isVisible());
    QVERIFY(!progress.IsCanceled());
    QCOMPARE(canceled.count(), 0);
}

void tst_VaProgressDialog::execRunsUntilClosedAndNotAfter()
{
    VaProgressDialog progress;
    CreateRunning(progress);
    progress.SetFinished();
    QPushButton *button = progress.frame->findChildren<QPushButton *>(QStringLiteral("pushButton")).at(1);
    bool clicked = false;
    // Fires only if Exec runs an event loop, which is why clicked is checked afterwards. With the
    // button as context the call is dropped should the button be gone.
    QTimer::singleShot(50, button, [&] {
        clicked = true;
        button->click();
    });

    progress.Exec();

    QVERIFY(clicked);
    // The dialog is already closed, so the second Exec must return without waiting. If it ran a
    // loop for two seconds, the timer would fire and be counted.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QSignalSpy fired(&watchdog, &QTimer::timeout);
    watchdog.start(2000);
    progress.Exec();
    QCOMPARE(fired.count(), 0);
    QVERIFY(!DialogOf(progress)->isVisible());
}

void tst_VaProgressDialog::openButtonsAppearWithFile()
{
    VaProgressDialog progress;
    CreateRunning(progress);
    QPushButton *openFile = ButtonWithText(progress.frame, QStringLiteral("打开文件"));
    QPushButton *openFolder = ButtonWithText(progress.frame, QStringLiteral("打开所在文件夹"));
    QVERIFY(!openFile->isVisible());
    QVERIFY(!openFolder->isVisible());
    progress.SetFinished();
    // A finished job alone does not bring up the open buttons, since it may have no file to show.
    QVERIFY(!openFile->isVisible());

    progress.frame->SetFilePath(QStringLiteral("/tmp/商品.xls"));

    QVERIFY(openFile->isVisible());
    QVERIFY(openFolder->isVisible());
}

void tst_VaProgressDialog::openButtonsReachDesktop_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("folder");
    QTest::newRow("file") << QStringLiteral("打开文件") << false;
    QTest::newRow("folder") << QStringLiteral("打开所在文件夹") << true;
}

void tst_VaProgressDialog::openButtonsReachDesktop()
{
    QFETCH(QString, button);
    QFETCH(bool, folder);
    QTemporaryDir dir;
    // The file is never created, as only the address counts. The space and the Chinese characters
    // check that the path is turned into a URL properly.
    const QString path = dir.filePath(QStringLiteral("导出 商品.xls"));
    VaProgressDialog progress;
    CreateRunning(progress);
    progress.SetFinished();
    progress.frame->SetFilePath(path);

    QTest::mouseClick(ButtonWithText(progress.frame, button), Qt::LeftButton);

    QCOMPARE(m_opened.size(), 1);
    // The folder button opens the folder that holds the file, not the file itself.
    QCOMPARE(m_opened.first(), QUrl::fromLocalFile(folder ? dir.path() : path));
    // A successful open also closes the dialog; the next test shows that a refused one keeps it.
    QVERIFY(!DialogOf(progress)->isVisible());
}

void tst_VaProgressDialog::refusedOpenIsReported()
{
    // A handler whose slot does not exist makes the desktop refuse the address.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "NoSuchHandler");
    VaProgressDialog progress;
    CreateRunning(progress);
    progress.SetFinished();
    progress.frame->SetFilePath(QStringLiteral("/tmp/商品.xls"));
    ModalAnswers answers;
    // Queued before the click, because the message box blocks inside mouseClick until it is
    // answered.
    answers.Then(ModalAnswers::Click(QMessageBox::Ok));

    // Qt warns about the missing slot. The warning is expected, and the test also fails if it does
    // not come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("NoSuchHandler")));
    QTest::mouseClick(ButtonWithText(progress.frame, QStringLiteral("打开文件")), Qt::LeftButton);

    QCOMPARE(answers.Pending(), 0);
    QVERIFY2(answers.Seen().first().contains(QStringLiteral("打开失败!")), qPrintable(answers.Seen().join("/")));
    // The dialog stays open after a failure, so the user can try again or open the folder.
    QVERIFY(DialogOf(progress)->isVisible());
    QVERIFY(m_opened.isEmpty());
}

void tst_VaProgressDialog::retryButtonTakesItsCaptionShownOrNot()
{
    VaProgressDialog progress;
    CreateRunning(progress);
    QSignalSpy retried(progress.frame, &VaProgressFrame::RetrySignal);
    // The caption is set even while the button stays hidden, so it can be found by its text.
    progress.frame->ShowRetryButton(false, QStringLiteral("重发密码"));
    QPushButton *retry = ButtonWithText(progress.frame, QStringLiteral("重发密码"));
    QVERIFY(retry);
    QVERIFY(!retry->isVisible());

    progress.ShowRetryButton(true, QStringLiteral("重发"));
    QCOMPARE(retry->text(), QStringLiteral("重发"));
    QVERIFY(retry->isVisible());
    QTest::mouseClick(retry, Qt::LeftButton);
    QCOMPARE(retried.count(), 1);
    // Asking for a retry leaves the job running; it is not a cancel.
    QVERIFY(!progress.IsCanceled());

    progress.Close();
    // With the frame gone, the call through the handle has to do nothing.
    progress.ShowRetryButton(true, QStringLiteral("x"));
}

QTEST_MAIN(tst_VaProgressDialog)
#include "tst_VaProgressDialog.moc"
