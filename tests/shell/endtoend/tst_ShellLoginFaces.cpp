#include "ShellSandboxRig.h"
#include "ShellScreen.h"
#include "support/HandOverParam.h"

#include <QtTest>

using namespace Zentrova::test::shellscreen;

namespace {

// The login card's settings button and name field, from the login window's corner.
const QPoint kSettingsButton(578, 126);
const QPoint kNameField(330, 295);

} // namespace

// Shells started with no other of the account running: a broken hand-over,
// the launcher's hand-over through the shell's input, and the login
// window's faces driven by keys.
class tst_ShellLoginFaces : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_rig.SetUp(false); }
    void cleanupTestCase() { m_rig.TearDown(); }
    void handOverWithoutAccountEndsShell();
    void launcherHandsOverOffTheCommandLine();
    void escapeOnEachFaceClosesProgram();
    void enterLogsInAfterNetworkFace();

private:
    int ReadyLines() const { return m_rig.MainLog().count(QStringLiteral("main frame ready")); }

    Zentrova::test::ShellSandboxRig m_rig;
};

void tst_ShellLoginFaces::handOverWithoutAccountEndsShell()
{
    // A parameter without the name's separator ends the shell before any
    // login; the process leaves with 0 and shows no main window.
    const QByteArray broken = "x://login?param=" + Zentrova::test::SealHandOverText(kAccount);
    const int linesBefore = ReadyLines();
    QProcess shell;
    m_rig.StartShell(shell, broken);
    QVERIFY(shell.waitForFinished(kStartTimeoutMs));
    QCOMPARE(shell.exitStatus(), QProcess::NormalExit);
    QCOMPARE(shell.exitCode(), 0);
    QCOMPARE(ReadyLines(), linesBefore);
}

// With no shell of the account running, the account logs in; the launcher
// hands the request over through the shell's input, so that it never shows
// among the shell's arguments.
void tst_ShellLoginFaces::launcherHandsOverOffTheCommandLine()
{
    QVERIFY(ProcessesOf(m_rig.ShellProgram()).isEmpty());
    const int readyBefore = ReadyLines();
    const qint64 shell = m_rig.StartThroughLauncher({QString::fromLatin1(m_rig.HandOver())});
    QVERIFY(shell != 0);
    const QByteArray arguments = CommandLineOf(shell);
    QVERIFY2(!arguments.contains("param="), arguments.constData());
    QVERIFY(arguments.contains("--hand-over-stdin"));
    QTRY_COMPARE_WITH_TIMEOUT(ReadyLines(), readyBefore + 1, kStartTimeoutMs);
    QVERIFY(!CommandLineOf(shell).contains("param="));
    QTRY_COMPARE_WITH_TIMEOUT(VisibleWindowsOf(shell).size(), 1, 10000);
    m_rig.QuitShell(shell);
}

// Escape does what the face's close button does: the network face turns back
// to the login face, and there the program ends, leaving no window behind.
void tst_ShellLoginFaces::escapeOnEachFaceClosesProgram()
{
    const qint64 shell = m_rig.StartThroughLauncher({});
    QVERIFY(shell != 0);
    const quint32 login = LoginWindowOf(shell);
    QVERIFY(login != 0);
    ClickAt(WindowPosition(login) + kSettingsButton);
    QTest::qWait(1000);
    QVERIFY(GrabScreen().save(m_rig.RootPath(QStringLiteral("shell-network-face.png"))));
    Focus(login);
    Press(QStringLiteral("Escape"));
    QTest::qWait(1000);
    QVERIFY(Running(shell));
    QCOMPARE(VisibleWindowsOf(shell), QList<quint32>{login});
    Focus(login);
    Press(QStringLiteral("Escape"));
    QTRY_VERIFY_WITH_TIMEOUT(!Running(shell), 10000);
    QVERIFY(VisibleWindowsOf(shell).isEmpty());
}

// Enter logs in from the login face after a round trip through the network
// face where the proxy type was changed and changed back.
void tst_ShellLoginFaces::enterLogsInAfterNetworkFace()
{
    const int readyBefore = ReadyLines();
    const qint64 shell = m_rig.StartThroughLauncher({});
    QVERIFY(shell != 0);
    const quint32 login = LoginWindowOf(shell);
    QVERIFY(login != 0);
    ClickAt(WindowPosition(login) + kSettingsButton);
    QTest::qWait(1000);
    Focus(login);
    Press(QStringLiteral("Escape"));
    QTest::qWait(1000);
    Focus(login);
    ClickAt(WindowPosition(login) + kNameField);
    Press(QStringLiteral("ctrl+a"));
    Type(kAccount);
    ClickAt(WindowPosition(login) + kPasswordField);
    Type(QStringLiteral("demo1234"));
    Press(QStringLiteral("Return"));
    QTRY_COMPARE_WITH_TIMEOUT(ReadyLines(), readyBefore + 1, kStartTimeoutMs);
    m_rig.QuitShell(shell);
}

QTEST_MAIN(tst_ShellLoginFaces)
#include "tst_ShellLoginFaces.moc"
