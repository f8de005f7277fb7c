#include "ShellSandboxRig.h"
#include "ShellScreen.h"
#include "support/TestPaths.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QtTest>

using namespace Zentrova::test::shellscreen;

namespace {

// The main window's message button, from its corner.
const QPoint kMessageButton(1134, 22);

// Pixels of the new-message logo's red dot (#FF3B30) in a window; the
// product logo has none.
int MessageDotPixels(quint32 window)
{
    const QImage image = QGuiApplication::primaryScreen()->grabWindow(window).toImage();
    int dots = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            if (qAbs(colour.red() - 0xFF) + qAbs(colour.green() - 0x3B) + qAbs(colour.blue() - 0x30) < 40)
                ++dots;
        }
    }
    return dots;
}

// The message balloon: the shell's shown window of its size; none when there is no such window.
QRect BalloonGeometry(qint64 shell)
{
    for (const quint32 window : VisibleWindowsOf(shell)) {
        if (WindowSize(window) == QSize(350, 150))
            return QRect(WindowPosition(window), QSize(350, 150));
    }
    return QRect();
}

quint32 TrayIconOf(qint64 pid)
{
    for (const quint32 window : VisibleWindowsOf(pid)) {
        if (IsTrayIcon(window))
            return window;
    }
    return 0;
}

} // namespace

// The sandbox's first messages reaching the logged-in shell: the balloon,
// the tray icon, the message centre; and a second login of the account.
class tst_ShellMessages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { m_rig.TearDown(); }
    void welcomeBalloonSlidesIn();
    void trayIconShowsWaitingMessageUntilClicked();
    void secondLoginRaisesFirstWindow_data();
    void secondLoginRaisesFirstWindow();
    void badgeOpensMessageCentre();

private:
    Zentrova::test::ShellSandboxRig m_rig;
};

void tst_ShellMessages::initTestCase()
{
    m_rig.SetUp(true);
    m_rig.StartMainShell();
}

// The sandbox's first messages come once the shell has read its message
// categories; the welcome is of a category that reminds by balloon.
void tst_ShellMessages::welcomeBalloonSlidesIn()
{
    QProcess &shell = m_rig.MainShell();
    QCOMPARE(shell.state(), QProcess::Running);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect corner(screen.bottomRight() - QPoint(350, 150), QSize(350, 150));
    QRect balloon;
    const bool slid = QTest::qWaitFor([&] { return (balloon = BalloonGeometry(shell.processId())) == corner; },
                                      kStartTimeoutMs);
    if (!slid)
        qWarning("%s", qPrintable(WindowsAndLogOf(shell.processId(), m_rig.MainLog())));
    QCOMPARE(balloon, corner);
    QVERIFY(GrabScreen().save(Zentrova::test::ScreenshotPath(QStringLiteral("shell-balloon"))));
    // Its close button, at the right end of the title row, leaves the main window alone on screen.
    ClickAt(corner.topRight() + QPoint(-26, 17));
    QTRY_COMPARE_WITH_TIMEOUT(ShownWindowsOf(shell.processId()).size(), 1, kStartTimeoutMs);
}

// The sandbox's first messages also hold a notice of a category that reminds
// by the tray icon: the icon shows the new-message logo until it is clicked.
// Later shells run without a tray host, as most test machines do.
void tst_ShellMessages::trayIconShowsWaitingMessageUntilClicked()
{
    QProcess &shell = m_rig.MainShell();
    QCOMPARE(shell.state(), QProcess::Running);
    quint32 icon = 0;
    QTRY_VERIFY_WITH_TIMEOUT((icon = TrayIconOf(shell.processId())) != 0, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(MessageDotPixels(icon) > 0, 20000);
    const QSize size = WindowSize(icon);
    ClickAt(WindowPosition(icon) + QPoint(size.width() / 2, size.height() / 2));
    QTRY_COMPARE_WITH_TIMEOUT(MessageDotPixels(icon), 0, 10000);
    QVERIFY(DistinctColours(QGuiApplication::primaryScreen()->grabWindow(icon).toImage()) > 2);
    // The waiting message shows in the message centre.
    CloseMessageCentre(shell.processId(), QStringLiteral("shell-message-centre-tray"));
    m_rig.StopTrayHost();
    QTRY_VERIFY_WITH_TIMEOUT(TrayIconOf(shell.processId()) == 0, 10000);
}

void tst_ShellMessages::secondLoginRaisesFirstWindow_data()
{
    QTest::addColumn<bool>("handOver");
    QTest::newRow("hand-over through the launcher") << true;
    QTest::newRow("second launcher, typed login") << false;
}

// The account runs in the first shell: a second login of it is refused with
// the notice and brings the first shell's main window to the front.
void tst_ShellMessages::secondLoginRaisesFirstWindow()
{
    QFETCH(bool, handOver);
    QProcess &shell = m_rig.MainShell();
    QCOMPARE(shell.state(), QProcess::Running);
    const QList<quint32> mainWindows = ShownWindowsOf(shell.processId());
    QCOMPARE(mainWindows.size(), 1);
    QWidget decoy;
    TakeFocus(decoy);
    const QString refusal = QStringLiteral("用户zentrova_demo已经在本地登录，不能重复登录！");
    const int refusalsBefore = m_rig.MainLog().count(refusal);

    if (handOver) {
        // Nothing shows: the second shell asks the first to come forward and ends.
        const qint64 second = m_rig.StartThroughLauncher({QString::fromLatin1(m_rig.HandOver())});
        QVERIFY(second != 0);
        QTRY_VERIFY_WITH_TIMEOUT(!Running(second), kStartTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(FocusedWindow(), mainWindows.first(), 10000);
    } else {
        const qint64 second = m_rig.StartThroughLauncher({});
        QVERIFY(second != 0);
        const quint32 login = LoginWindowOf(second);
        QVERIFY(login != 0);
        Focus(login);
        ClickAt(WindowPosition(login) + kPasswordField);
        Type(QStringLiteral("demo1234"));
        Press(QStringLiteral("Return"));
        QTRY_COMPARE_WITH_TIMEOUT(FocusedWindow(), mainWindows.first(), 10000);
        QTest::qWait(300);
        QVERIFY(GrabScreen().save(m_rig.RootPath(QStringLiteral("shell-refused.png"))));
        // The refused login window stays until Escape closes the program.
        QVERIFY(Running(second));
        Focus(login);
        Press(QStringLiteral("Escape"));
        QTRY_VERIFY_WITH_TIMEOUT(!Running(second), 10000);
        QVERIFY(VisibleWindowsOf(second).isEmpty());
    }
    QCOMPARE(m_rig.MainLog().count(refusal), refusalsBefore + 1);
    QCOMPARE(shell.state(), QProcess::Running);
}

void tst_ShellMessages::badgeOpensMessageCentre()
{
    QProcess &shell = m_rig.MainShell();
    QCOMPARE(shell.state(), QProcess::Running);
    const QList<quint32> mainWindows = ShownWindowsOf(shell.processId());
    QCOMPARE(mainWindows.size(), 1);
    QCOMPARE(WindowSize(mainWindows.first()), kMainWindowSize);
    ClickAt(WindowPosition(mainWindows.first()) + kMessageButton);
    CloseMessageCentre(shell.processId(), QStringLiteral("shell-message-centre"));
}

QTEST_MAIN(tst_ShellMessages)
#include "tst_ShellMessages.moc"
