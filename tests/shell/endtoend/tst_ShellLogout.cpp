#include "ShellSandboxRig.h"
#include "ShellScreen.h"
#include "support/TestPaths.h"

#include <QtTest>

using namespace Zentrova::test::shellscreen;

namespace {

// The main window's service-centre button, from its corner.
const QPoint kCenterButton(1229, 22);

// A window shown since before, near point: a menu under its button, not the
// welcome balloon at the screen's corner.
bool HasNewWindowNear(qint64 pid, const QList<quint32> &before, const QPoint &point)
{
    for (const quint32 window : ShownWindowsOf(pid)) {
        if (!before.contains(window) && (WindowPosition(window) - point).manhattanLength() < 400)
            return true;
    }
    return false;
}

} // namespace

class tst_ShellLogout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { m_rig.TearDown(); }
    void logoutReturnsToLoginWindow();

private:
    Zentrova::test::ShellSandboxRig m_rig;
};

// The account has been logged in and its shell quit in this folder before,
// as on a merchant's machine.
void tst_ShellLogout::initTestCase()
{
    m_rig.SetUp(false);
    m_rig.StartMainShell();
    m_rig.QuitShell(m_rig.MainShell().processId());
}

// The service centre's menu logs out: a new shell opens the login window
// without logging in by itself, and this one ends.
void tst_ShellLogout::logoutReturnsToLoginWindow()
{
    const QString shellProgram = m_rig.ShellProgram();
    const qint64 shell = m_rig.StartThroughLauncher({QString::fromLatin1(m_rig.HandOver())});
    QVERIFY(shell != 0);
    quint32 mainWindow = 0;
    QTRY_VERIFY_WITH_TIMEOUT((mainWindow = MainWindowOf(shell)) != 0, kStartTimeoutMs);
    QTest::qWait(500);
    const QList<qint64> before = ProcessesOf(shellProgram);
    const QPoint button = WindowPosition(mainWindow) + kCenterButton;
    const QList<quint32> shownBefore = ShownWindowsOf(shell);
    ClickAt(button);
    // Keys pressed before the menu is up would go to the main window.
    QTRY_VERIFY_WITH_TIMEOUT(HasNewWindowNear(shell, shownBefore, button), 10000);
    QVERIFY(GrabScreen().save(Zentrova::test::ScreenshotPath(QStringLiteral("shell-function-menu"))));
    // The heading is disabled: the first entry reached is the update, then about, then logout.
    Press(QStringLiteral("Down Down Down Return"));
    QTRY_VERIFY_WITH_TIMEOUT(!Running(shell), 15000);
    // The new shell by its own channel: a child it forks as it starts runs
    // this program with its command line for a moment.
    const qint64 next = m_rig.AnsweringShellBesides(before);
    QVERIFY(next != 0);
    QCOMPARE(CommandLineOf(next), QByteArray("logout").prepend(shellProgram.toUtf8() + '\0').append('\0'));
    const quint32 login = LoginWindowOf(next);
    // A failure's message is cut at a line's length; the log's end goes out whole.
    if (login == 0)
        qWarning("%s", qPrintable(WindowsAndLogOf(next, m_rig.MainLog())));
    QVERIFY(login != 0);
    Focus(login);
    Press(QStringLiteral("Escape"));
    QTRY_VERIFY_WITH_TIMEOUT(!Running(next), 10000);
}

QTEST_MAIN(tst_ShellLogout)
#include "tst_ShellLogout.moc"
