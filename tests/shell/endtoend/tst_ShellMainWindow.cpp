#include "ShellSandboxRig.h"
#include "ShellScreen.h"
#include "support/SanitizedSlowdown.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QtTest>

#include <csignal>

using namespace Zentrova::test::shellscreen;

namespace {

// The rings of the dashboard's seven figure cards, four in the first row and
// three in the second, cut by the area's bottom; from the main window's corner.
QList<QRect> DashboardRings()
{
    QList<QRect> rings;
    for (int card = 0; card < 7; ++card)
        rings << (card < 4 ? QRect(157 + 248 * card, 252, 146, 146) : QRect(157 + 248 * (card - 4), 607, 146, 100));
    return rings;
}
const int kLeastRingPixels = 300;

// The geometry of the top-level window with this title that zvexec shows on
// the X display, as xwininfo reports it; empty when there is none.
QRect ShellWindowGeometry(const QString &title)
{
    QProcess xwininfo;
    xwininfo.start(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-children")});
    if (!xwininfo.waitForFinished(10000))
        return QRect();
    const QString listing = QString::fromUtf8(xwininfo.readAllStandardOutput());
    const QRegularExpression line(
        QStringLiteral("\"%1\": \\(\"zvexec\" [^)]*\\)\\s+(\\d+)x(\\d+)\\+(-?\\d+)\\+(-?\\d+)")
            .arg(QRegularExpression::escape(title)));
    const QRegularExpressionMatch match = line.match(listing);
    if (!match.hasMatch())
        return QRect();
    return QRect(match.captured(3).toInt(), match.captured(4).toInt(), match.captured(1).toInt(),
                 match.captured(2).toInt());
}

} // namespace

// The shell logged in by the sandbox's hand-over: its main window, what the
// home page shows, and the report a crash leaves.
class tst_ShellMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_rig.SetUp(true); }
    void cleanupTestCase() { m_rig.TearDown(); }
    void handOverReachesMainWindow();
    void toolColumnPicturesAndDashboardCardsShow();
    void crashLeavesReport();

private:
    Zentrova::test::ShellSandboxRig m_rig;
};

void tst_ShellMainWindow::handOverReachesMainWindow()
{
    QProcess &shell = m_rig.MainShell();
    m_rig.StartShell(shell, m_rig.HandOver());
    QTRY_VERIFY_WITH_TIMEOUT(m_rig.MainLog().contains(QStringLiteral("main frame ready: ") + kShopName),
                             kStartTimeoutMs);
    QVERIFY(m_rig.MainLog().contains(QStringLiteral("zentrova_demo login ok")));
    QVERIFY(!m_rig.MainLog().contains(QStringLiteral("demo1234")));

    // On the X display the window's title (the shop) is followed by the program's name.
    QRect window;
    QTRY_VERIFY_WITH_TIMEOUT(!(window = ShellWindowGeometry(kAccount + QStringLiteral(" — 橙岭工作台"))).isEmpty(),
                             10000);
    QVERIFY(QGuiApplication::primaryScreen()->geometry().contains(window));
    QImage shot;
    (void)QTest::qWaitFor([&] { return DistinctColours((shot = GrabScreen()).copy(window)) > 2; },
                          10000 * Zentrova::test::kSanitizedSlowdown);
    QVERIFY(shot.save(m_rig.RootPath(QStringLiteral("shell-main.png"))));
    QVERIFY2(DistinctColours(shot.copy(window)) > 2, "the main window shows nothing");

    // The logged-in merchant's configuration was set up before the window.
    QVERIFY(QFile::exists(m_rig.AppPath(QStringLiteral("users/zentrova_demo/userconfig.db"))));
    QCOMPARE(shell.state(), QProcess::Running);
}

// The tool column's buttons show their pictures, the plug-in centre's from
// the application folder's images and the categories' from the catalogue,
// and the dashboard fills its cards once the shop's figures came.
void tst_ShellMainWindow::toolColumnPicturesAndDashboardCardsShow()
{
    QProcess &shell = m_rig.MainShell();
    QCOMPARE(shell.state(), QProcess::Running);
    quint32 mainWindow = 0;
    QTRY_VERIFY_WITH_TIMEOUT((mainWindow = MainWindowOf(shell.processId())) != 0, kStartTimeoutMs);
    const QPoint corner = WindowPosition(mainWindow);
    QImage shot;
    (void)QTest::qWaitFor(
        [&] {
            shot = GrabScreen();
            return AllColoured(shot, kToolPictures, corner, kLeastPicturePixels)
                   && AllColoured(shot, DashboardRings(), corner, kLeastRingPixels);
        },
        20000 * Zentrova::test::kSanitizedSlowdown);
    QVERIFY(shot.save(Zentrova::test::ScreenshotPath(QStringLiteral("shell-home-page"))));
    for (const QRect &picture : kToolPictures)
        QVERIFY2(AllColoured(shot, {picture}, corner, kLeastPicturePixels),
                 qPrintable(QStringLiteral("no tool picture at %1, %2").arg(picture.x()).arg(picture.y())));
    for (const QRect &ring : DashboardRings())
        QVERIFY2(AllColoured(shot, {ring}, corner, kLeastRingPixels),
                 qPrintable(QStringLiteral("no figure card at %1, %2").arg(ring.x()).arg(ring.y())));
}

void tst_ShellMainWindow::crashLeavesReport()
{
    QProcess &shell = m_rig.MainShell();
    QCOMPARE(shell.state(), QProcess::Running);
    const qint64 pid = shell.processId();
    QCOMPARE(::kill(pid_t(pid), SIGSEGV), 0);
    QVERIFY(shell.waitForFinished(15000));
    QCOMPARE(shell.exitStatus(), QProcess::CrashExit);

    const QStringList reports =
        QDir(m_rig.AppPath(QStringLiteral("dump"))).entryList({QStringLiteral("crash-*-%1.txt").arg(pid)}, QDir::Files);
    QCOMPARE(reports.size(), 1);
    const QByteArray report = ReadFile(m_rig.AppPath(QStringLiteral("dump/")) + reports.first());
    QVERIFY(report.contains("signal: 11 (SIGSEGV)"));
    QVERIFY2(report.contains("main"), report.constData());
}

QTEST_MAIN(tst_ShellMainWindow)
#include "tst_ShellMainWindow.moc"
