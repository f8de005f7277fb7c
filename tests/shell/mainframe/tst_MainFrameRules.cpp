/*
 * Checks the main window's rules, first as plain calculations, then against a fake service server,
 * a settings store and a started child process. Qt Test runs initTestCase once and then calls each
 * test function, once per row where a _data function supplies rows. The server, the user options
 * and the ini file are shared and are not reset between functions, so a test sets the reply,
 * options or key it depends on before it acts. New tests have to do the same, or their result
 * depends on what ran before them.
 */
#include "common/utils/HubnestHelp.h"
#include "common/utils/IniSetting.h"
#include "platform/hubnest/CurrentUser.h"
#include "settings/CUserConfig.h"
#include "shell/login/AccountLock.h"
#include "shell/mainframe/CloseDecision.h"
#include "shell/mainframe/FramePlacement.h"
#include "shell/mainframe/LoginLimitCheck.h"
#include "shell/mainframe/MainFrameSettings.h"
#include "shell/mainframe/ShellRelaunch.h"
#include "shell/request/ZekServerTimeGet.h"
#include "support/FakeNetworkEnvironment.h"
#include "support/LogCapture.h"
#include "shell/settings/SettingsStores.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace Zentrova::mainframe;
using Zentrova::network::request::ZekServerTimeGet;
using Zentrova::shell::AccountLock;
using Zentrova::test::FakeApiReply;
using Zentrova::test::FakeNetworkEnvironment;
using Zentrova::test::LogCapture;
using Zentrova::test::SettingsStores;
using zentrova::settings::CUserConfig;

namespace {

// On() and CallsOf() must be given the same method name, or the call count would miss the request
// that the canned reply answers.
const QByteArray kServerTime("zentrova.server.time");
const QString kFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

// Text that does not match kFormat yields an invalid QDateTime and no error, so a typing slip in a
// row shows up only as an odd comparison. No zone is given, so the times are local ones.
QDateTime At(const char *text)
{
    return QDateTime::fromString(QLatin1String(text), kFormat);
}

// A file that cannot be opened reads as empty. The relaunch test relies on this: it polls the
// record file before the child process has created it.
QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

Q_DECLARE_METATYPE(FrameEdges)

// The main window's decisions without a window: where the frame goes, the
// login-day limit against the fake service server, the close choice over a
// real user configuration and the next shell of a restart or logout.
class tst_MainFrameRules : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void restoredLeftKeepsWindowUnderCursorAndInArea_data();
    void restoredLeftKeepsWindowUnderCursorAndInArea();
    void restoredGeometryKeepsSizeAtTop();
    void releaseAtTopRowMaximises_data();
    void releaseAtTopRowMaximises();
    void titleAreaLeavesBorderToEdges();
    void edgesAndCursors_data();
    void edgesAndCursors();
    void resizingStopsAtSizeLimits_data();
    void resizingStopsAtSizeLimits();

    void loginExpiresAtFourNextDay_data();
    void loginExpiresAtFourNextDay();
    void checkAsksServerForItsTime_data();
    void checkAsksServerForItsTime();
    void fiveTimeOutsNameTheSupportMail();
    void failureStreakWarnsOnce();
    void loginCheckCycleReadsItsSetting_data();
    void loginCheckCycleReadsItsSetting();

    void closeWithoutTrayTouchesNothing();
    void closeAsksWithStoredChoice();
    void cancelledQuestionStoresNothing();
    void minimiseForeverHidesWithoutAsking();
    void storedQuitQuitsWithoutAsking();

    void relaunchReleasesLockFirst_data();
    void relaunchReleasesLockFirst();

private:
    // Null until initTestCase builds it; the tests dereference it without a check.
    std::unique_ptr<FakeNetworkEnvironment> m_env;
    SettingsStores m_stores;
    // Has to outlive all tests: XDG_RUNTIME_DIR points at it, and QTemporaryDir deletes its folder
    // when it is destroyed.
    QTemporaryDir m_runtime;
};

// A failed QVERIFY here makes Qt Test skip the test functions, so these can count on running
// stores, a running server and a valid runtime folder.
void tst_MainFrameRules::initTestCase()
{
    QVERIFY(m_stores.Start());
    m_env = std::make_unique<FakeNetworkEnvironment>();
    QVERIFY(m_env->Start());
    QVERIFY(m_runtime.isValid());
    // A runtime directory should be open to its owner alone, so the mode is set before the
    // variable puts the folder into use.
    QFile::setPermissions(m_runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
}

// The left edge is the cursor position minus half the width, held inside the area. With width 1350
// the half is 675: a cursor at 700 gives 25, one at 100 would give -575 and is raised to 0, and
// one at 1800 would give 1125 and is lowered to 570.
void tst_MainFrameRules::restoredLeftKeepsWindowUnderCursorAndInArea_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<int>("cursorX");
    QTest::addColumn<int>("left");
    const QRect wide(0, 0, 1920, 1040);
    QTest::newRow("near the left: the area's left edge") << wide << 100 << 0;
    QTest::newRow("near the right: the area's right edge") << wide << 1800 << 1920 - 1350;
    QTest::newRow("middle: centred on the cursor") << wide << 960 << 960 - 675;
    QTest::newRow("left half past the half width") << wide << 700 << 25;
    QTest::newRow("exactly half the width from the left") << wide << 675 << 0;
    // cursorX counts from the area's own left edge, not from the desktop's. The last row proves
    // it: 1900 lies near the right end of an area starting at 1920, so the window ends at 3840. As
    // a desktop coordinate it would lie left of the area.
    QTest::newRow("area beside another screen") << QRect(1920, 0, 1920, 1040) << 100 << 1920;
    QTest::newRow("right end of a shifted area") << QRect(1920, 0, 1920, 1040) << 1900 << 3840 - 1350;
}

void tst_MainFrameRules::restoredLeftKeepsWindowUnderCursorAndInArea()
{
    QFETCH(QRect, area);
    QFETCH(int, cursorX);
    QFETCH(int, left);
    QCOMPARE(FramePlacement::RestoredLeft(area, cursorX, 1350), left);
}

// The old position (300, 200) is dropped and only the size survives. The cursor at 1800 would put
// the left edge at 1125, which is limited to 1920 - 1350 = 570, and the top becomes that of the
// area.
void tst_MainFrameRules::restoredGeometryKeepsSizeAtTop()
{
    const QRect restored = FramePlacement::RestoredGeometry(QRect(0, 0, 1920, 1040), QRect(300, 200, 1350, 730), 1800);
    QCOMPARE(restored, QRect(570, 0, 1350, 730));
    // QRect::right() is the last column inside, left + width - 1, so 570 + 1350 - 1 = 1919 is
    // flush with a 1920 wide area.
    QCOMPARE(restored.right(), 1919);
}

// Both conditions have to hold: the window is in its normal state and the release is at y 0. One
// row lower is already an ordinary drop.
void tst_MainFrameRules::releaseAtTopRowMaximises_data()
{
    QTest::addColumn<bool>("normal");
    QTest::addColumn<int>("y");
    QTest::addColumn<bool>("maximises");
    QTest::newRow("normal at y 0") << true << 0 << true;
    QTest::newRow("normal at y 1") << true << 1 << false;
    QTest::newRow("already maximised at y 0") << false << 0 << false;
}

void tst_MainFrameRules::releaseAtTopRowMaximises()
{
    QFETCH(bool, normal);
    QFETCH(int, y);
    QFETCH(bool, maximises);
    QCOMPARE(FramePlacement::MaximisesOnRelease(normal, y), maximises);
}

// Two columns on each side and two rows at the top stay free for resizing, so the two areas never
// claim the same point. Of the columns 0 to 1349 the title keeps 2 to 1347. The bottom row 51 is
// kept whole, with no border taken off.
void tst_MainFrameRules::titleAreaLeavesBorderToEdges()
{
    const QRect area = FramePlacement::TitleArea(QRect(0, 0, 1350, 52), 0);
    QCOMPARE(area, QRect(QPoint(2, 2), QPoint(1347, 51)));
    QVERIFY(!area.contains(QPoint(1, 20)));
    QVERIFY(!area.contains(QPoint(20, 1)));
    QVERIFY(!area.contains(QPoint(1348, 20)));
    QVERIFY(area.contains(QPoint(2, 2)));
}

// The border is two pixels deep, so x 1 is an edge and x 2 is inside. Opposite corners share a
// diagonal cursor: top left with bottom right, top right with bottom left.
void tst_MainFrameRules::edgesAndCursors_data()
{
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<int>("cursor");
    QTest::newRow("inside") << QPoint(500, 300) << int(Qt::ArrowCursor);
    QTest::newRow("left") << QPoint(1, 300) << int(Qt::SizeHorCursor);
    // A point just outside the rectangle still counts as the right edge, so the test on that side
    // must not require the point to be contained.
    QTest::newRow("right, one past the last column") << QPoint(1350, 300) << int(Qt::SizeHorCursor);
    QTest::newRow("right, last column") << QPoint(1349, 300) << int(Qt::SizeHorCursor);
    QTest::newRow("two from the left is inside") << QPoint(2, 300) << int(Qt::ArrowCursor);
    QTest::newRow("top") << QPoint(500, 0) << int(Qt::SizeVerCursor);
    QTest::newRow("bottom") << QPoint(500, 729) << int(Qt::SizeVerCursor);
    QTest::newRow("top left") << QPoint(0, 0) << int(Qt::SizeFDiagCursor);
    QTest::newRow("bottom right") << QPoint(1349, 729) << int(Qt::SizeFDiagCursor);
    QTest::newRow("bottom left") << QPoint(0, 729) << int(Qt::SizeBDiagCursor);
    QTest::newRow("top right") << QPoint(1349, 0) << int(Qt::SizeBDiagCursor);
}

void tst_MainFrameRules::edgesAndCursors()
{
    QFETCH(QPoint, pos);
    QFETCH(int, cursor);
    // EdgesAt feeds CursorOf directly, so a wrong cursor can come from either step. The enum is
    // compared as an int to fit the table column.
    QCOMPARE(int(FramePlacement::CursorOf(FramePlacement::EdgesAt(QRect(0, 0, 1350, 730), pos))), cursor);
}

// The start is always (100, 100, 1350, 730). Dragging the left edge keeps the right one at column
// 1449, so a cursor at 50 gives a width of 1400. A size limit has to stop the edge, not push the
// window along.
void tst_MainFrameRules::resizingStopsAtSizeLimits_data()
{
    QTest::addColumn<bool>("left");
    QTest::addColumn<bool>("bottom");
    QTest::addColumn<QPoint>("cursor");
    QTest::addColumn<QSize>("maximum");
    QTest::addColumn<QRect>("result");
    // What a widget without a maximum size has.
    const QSize free(16777215, 16777215);
    QTest::newRow("left edge outwards") << true << false << QPoint(50, 0) << free << QRect(50, 100, 1400, 730);
    QTest::newRow("left edge past the minimum stops at it")
        << true << false << QPoint(400, 0) << free << QRect(100, 100, 1350, 730);
    // The cursor at 0 asks for a width of 1450. With 1380 as the maximum, the left edge stops at
    // 1450 - 1380 = 70 and the right edge stays where it was.
    QTest::newRow("left edge past the maximum stops at it")
        << true << false << QPoint(0, 0) << QSize(1380, 1000) << QRect(70, 100, 1380, 730);
    // The cursor's row becomes the last row of the window, so the height is 900 - 100 + 1 = 801.
    QTest::newRow("bottom edge down") << false << true << QPoint(0, 900) << free << QRect(100, 100, 1350, 801);
    QTest::newRow("bottom edge up past the minimum")
        << false << true << QPoint(0, 500) << free << QRect(100, 100, 1350, 730);
    // Minimum and maximum are equal here, so neither edge may move although both are dragged.
    QTest::newRow("fixed size does not move")
        << true << true << QPoint(0, 900) << QSize(1350, 730) << QRect(100, 100, 1350, 730);
}

void tst_MainFrameRules::resizingStopsAtSizeLimits()
{
    QFETCH(bool, left);
    QFETCH(bool, bottom);
    QFETCH(QPoint, cursor);
    QFETCH(QSize, maximum);
    QFETCH(QRect, result);
    // Right and top are left at the defaults of FrameEdges; the rows cover the left and bottom
    // edges.
    FrameEdges edges;
    edges.left = left;
    edges.bottom = bottom;
    QCOMPARE(FramePlacement::Resized(QRect(100, 100, 1350, 730), edges, cursor, QSize(1350, 730), maximum), result);
}

// The login is at 23:59:00 on 10 March, so the limit is 04:00:00 on 11 March, just over four hours
// later. The calendar day decides, not the time elapsed, and the limit itself already counts as
// expired.
void tst_MainFrameRules::loginExpiresAtFourNextDay_data()
{
    QTest::addColumn<QDateTime>("server");
    QTest::addColumn<bool>("expired");
    QTest::newRow("same day") << At("2026-03-10 23:59:30") << false;
    QTest::newRow("next day 03:59") << At("2026-03-11 03:59:59") << false;
    QTest::newRow("next day 04:00") << At("2026-03-11 04:00:00") << true;
    QTest::newRow("next day evening") << At("2026-03-11 22:00:00") << true;
    // Half past midnight is before four o'clock, yet the login is expired: the full date and time
    // are compared, not the hour alone.
    QTest::newRow("day after, 00:30") << At("2026-03-12 00:30:00") << true;
    QTest::newRow("server clock behind the login") << At("2026-03-09 12:00:00") << false;
}

void tst_MainFrameRules::loginExpiresAtFourNextDay()
{
    QFETCH(QDateTime, server);
    QFETCH(bool, expired);
    QCOMPARE(LoginLimitCheck::IsExpired(At("2026-03-10 23:59:00"), server), expired);
}

void tst_MainFrameRules::checkAsksServerForItsTime_data()
{
    QTest::addColumn<QByteArray>("serverTime");
    QTest::addColumn<int>("verdict");
    QTest::newRow("D+1 03:59") << QByteArray("2026-03-11 03:59:00") << int(LoginLimitCheck::Fine);
    QTest::newRow("D+1 04:00") << QByteArray("2026-03-11 04:00:00") << int(LoginLimitCheck::Expired);
    QTest::newRow("D+2 01:00") << QByteArray("2026-03-12 01:00:00") << int(LoginLimitCheck::Expired);
}

void tst_MainFrameRules::checkAsksServerForItsTime()
{
    QFETCH(QByteArray, serverTime);
    QFETCH(int, verdict);
    m_env->ServiceServer().On(kServerTime, FakeApiReply::Raw(serverTime));
    // The server keeps the calls of earlier rows and tests, so the count is taken as a difference.
    // One successful check has to add exactly one request.
    const int callsBefore = m_env->ServiceServer().CallsOf(kServerTime).size();
    ZekServerTimeGet request;
    QCOMPARE(int(LoginLimitCheck().Run(request, At("2026-03-10 23:59:00"))), verdict);
    QCOMPARE(m_env->ServiceServer().CallsOf(kServerTime).size(), callsBefore + 1);
}

void tst_MainFrameRules::fiveTimeOutsNameTheSupportMail()
{
    Zentrova::utils::IniSetting(MainFrameSettings::GetConfigFilePath())
        .SetValue(QStringLiteral("support"), QStringLiteral("mail"), QStringLiteral("help@orange.test"));
    // The reply comes after 400 ms while the check is built with a limit of 100, so no attempt
    // gets it in time. Its content would mean Expired, so a TimedOut verdict shows that the late
    // answer was not used.
    m_env->ServiceServer().On(kServerTime, FakeApiReply::Raw("2026-03-11 05:00:00").Delay(400));
    ZekServerTimeGet request;
    // Has to exist before Run, because the attempts are counted by the error lines they log.
    const LogCapture log;
    const LoginLimitCheck::Verdict verdict = LoginLimitCheck(100).Run(request, At("2026-03-10 23:59:00"));
    QCOMPARE(verdict, LoginLimitCheck::TimedOut);
    // Each attempt counts where it gives up: one cut short on a busy machine
    // may never have reached the server.
    QCOMPARE(log.Count("ERROR", "main", QStringLiteral("获取服务器时间出错！")), LoginLimitCheck::kAttempts);
    QCOMPARE(LoginLimitCheck::WarningTitle(verdict), QStringLiteral("网络连接超时"));
    // The address comes from the ini value written at the start, so this also covers reading the
    // setting back.
    QCOMPARE(LoginLimitCheck::WarningContent(verdict, MainFrameSettings().GetSupportMail()),
             QStringLiteral("服务器响应超时，请稍后重试，或联系help@orange.test。"));
    QCOMPARE(LoginLimitCheck::WarningTitle(LoginLimitCheck::Expired), QStringLiteral("账号保护"));
}

// Expired logins are told every cycle; an unreachable server once until
// a check gets the time again.
void tst_MainFrameRules::failureStreakWarnsOnce()
{
    // One object takes the whole sequence, since the memory of a failure already reported lives in
    // it.
    LoginLimitCheck check;
    const QList<LoginLimitCheck::Verdict> verdicts{
        LoginLimitCheck::TimedOut, LoginLimitCheck::TimedOut, LoginLimitCheck::Fine,    LoginLimitCheck::TimedOut,
        LoginLimitCheck::Expired,  LoginLimitCheck::Expired,  LoginLimitCheck::TimedOut};
    QList<bool> warned;
    for (const LoginLimitCheck::Verdict verdict : verdicts)
        warned << check.Warns(verdict);
    // The second time-out is silent. Fine ends the streak, so the fourth verdict warns again. The
    // last one warns too, because Expired also means that the server gave its time.
    QCOMPARE(warned, QList<bool>({true, false, false, true, true, true, true}));
}

// Values from 1000 ms up are used as they are; anything lower, negative or not a number falls back
// to 600000, as does a missing key.
void tst_MainFrameRules::loginCheckCycleReadsItsSetting_data()
{
    QTest::addColumn<QString>("periodms");
    QTest::addColumn<int>("period");
    QTest::newRow("absent") << QString() << 600000;
    QTest::newRow("shortened") << QStringLiteral("1500") << 1500;
    QTest::newRow("shortest") << QStringLiteral("1000") << 1000;
    QTest::newRow("too short") << QStringLiteral("999") << 600000;
    QTest::newRow("negative") << QStringLiteral("-5") << 600000;
    QTest::newRow("no number") << QStringLiteral("soon") << 600000;
}

void tst_MainFrameRules::loginCheckCycleReadsItsSetting()
{
    QFETCH(QString, periodms);
    QFETCH(int, period);
    {
        // The block ends the life of this object, after an explicit Sync, before MainFrameSettings
        // reads the file. A null text removes the key, because an earlier row or run may have left
        // one behind.
        Zentrova::utils::IniSetting ini(MainFrameSettings::GetConfigFilePath());
        if (periodms.isNull())
            ini.RemoveKey(QStringLiteral("loginlimit"), QStringLiteral("periodms"));
        else
            ini.SetValue(QStringLiteral("loginlimit"), QStringLiteral("periodms"), periodms);
        QVERIFY(ini.Sync());
    }
    QCOMPARE(MainFrameSettings().GetLoginCheckPeriodMs(), period);
}

// Without a tray the question must not be asked at all. The callback would set askAgain to false
// and confirm, so a wrong call would show in the flag and could also change the stored options.
void tst_MainFrameRules::closeWithoutTrayTouchesNothing()
{
    QVERIFY(CUserConfig::Instance().SetMainPanelCloseOption(true));
    QVERIFY(CUserConfig::Instance().SetQuitOption(false));
    bool asked = false;
    const CloseDecision::Outcome outcome = CloseDecision::Decide(false, [&](CloseDecision::Choice &choice) {
        asked = true;
        choice.askAgain = false;
        return true;
    });
    QCOMPARE(outcome, CloseDecision::QuitWithoutTray);
    QVERIFY(!asked);
    QVERIFY(CUserConfig::Instance().GetMainPanelCloseOption());
    QVERIFY(!CUserConfig::Instance().GetQuitOption());
}

// The question is filled in from the stored options before it is shown. The callback copies the
// choice as it arrives and confirms it unchanged, so the stored quit option then decides the
// outcome.
void tst_MainFrameRules::closeAsksWithStoredChoice()
{
    QVERIFY(CUserConfig::Instance().SetMainPanelCloseOption(true));
    QVERIFY(CUserConfig::Instance().SetQuitOption(true));
    CloseDecision::Choice shown;
    const CloseDecision::Outcome outcome = CloseDecision::Decide(true, [&](CloseDecision::Choice &choice) {
        shown = choice;
        return true;
    });
    QVERIFY(shown.quit);
    QVERIFY(shown.askAgain);
    QCOMPARE(outcome, CloseDecision::HideTrayAndQuit);
}

// Returning false from the callback means cancelled. Its changes to the choice have to be dropped,
// which is why both fields are set to the opposite of what is stored.
void tst_MainFrameRules::cancelledQuestionStoresNothing()
{
    QVERIFY(CUserConfig::Instance().SetMainPanelCloseOption(true));
    QVERIFY(CUserConfig::Instance().SetQuitOption(true));
    const CloseDecision::Outcome outcome = CloseDecision::Decide(true, [](CloseDecision::Choice &choice) {
        choice.quit = false;
        choice.askAgain = false;
        return false;
    });
    QCOMPARE(outcome, CloseDecision::Stay);
    QVERIFY(CUserConfig::Instance().GetMainPanelCloseOption());
    QVERIFY(CUserConfig::Instance().GetQuitOption());
}

// The first close stores the answer, and the second has to follow it with no question and no
// further setup.
void tst_MainFrameRules::minimiseForeverHidesWithoutAsking()
{
    QVERIFY(CUserConfig::Instance().SetMainPanelCloseOption(true));
    QVERIFY(CUserConfig::Instance().SetQuitOption(true));
    const CloseDecision::Outcome first = CloseDecision::Decide(true, [](CloseDecision::Choice &choice) {
        choice.quit = false;
        choice.askAgain = false;
        return true;
    });
    QCOMPARE(first, CloseDecision::HideToTray);
    QVERIFY(!CUserConfig::Instance().GetMainPanelCloseOption());
    QVERIFY(!CUserConfig::Instance().GetQuitOption());
    // Reads the value from the database itself, since the getters alone could not show that it was
    // written there.
    const QString userDb = m_stores.DbPath(SettingsStores::UserConfig);
    const QVariant stored = Zentrova::test::SettingsFixture::StoredValue(userDb, QStringLiteral("MainPanelOption"),
                                                                         QStringLiteral("MainPanelCloseOption"));
    QVERIFY(stored.isValid());
    QVERIFY(!stored.toBool());
    bool asked = false;
    const CloseDecision::Outcome next = CloseDecision::Decide(true, [&](CloseDecision::Choice &) {
        asked = true;
        return true;
    });
    QCOMPARE(next, CloseDecision::HideToTray);
    QVERIFY(!asked);
}

// With the close option false, the quit option alone picks the outcome: true quits here, while
// false hides to the tray in the test above.
void tst_MainFrameRules::storedQuitQuitsWithoutAsking()
{
    QVERIFY(CUserConfig::Instance().SetMainPanelCloseOption(false));
    QVERIFY(CUserConfig::Instance().SetQuitOption(true));
    bool asked = false;
    const CloseDecision::Outcome outcome = CloseDecision::Decide(true, [&](CloseDecision::Choice &) {
        asked = true;
        return true;
    });
    QCOMPARE(outcome, CloseDecision::HideTrayAndQuit);
    QVERIFY(!asked);
}

// The record's first line holds the arguments in brackets: logout for a logout, none for a
// restart. The second line is the recorder's word on the account lock.
void tst_MainFrameRules::relaunchReleasesLockFirst_data()
{
    QTest::addColumn<bool>("logout");
    QTest::addColumn<QByteArray>("record");
    QTest::newRow("logout") << true << QByteArray("[logout]\ntaken\n");
    QTest::newRow("restart") << false << QByteArray("[]\ntaken\n");
}

void tst_MainFrameRules::relaunchReleasesLockFirst()
{
    QFETCH(bool, logout);
    QFETCH(QByteArray, record);
    QTemporaryDir folder;
    const QString recordPath = folder.filePath(QStringLiteral("record.txt"));
    // Both variables have to be set before the launch, because a child process gets its
    // environment when it starts. The account is the same one that is locked below.
    qputenv("ZV_RECORD_FILE", QFile::encodeName(recordPath));
    qputenv("ZV_RECORD_ACCOUNT", "shop-relaunch");
    AccountLock lock;
    QCOMPARE(lock.Take(QStringLiteral("shop-relaunch")), AccountLock::Taken);
    ShellRelaunch relaunch;
    // The default is the running program, which here is this test. The path is therefore replaced
    // before launching, or the test would start itself.
    QCOMPARE(relaunch.ProgramPath(), QCoreApplication::applicationFilePath());
    relaunch.SetProgramPath(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("relaunch_recorder")));
    QVERIFY(logout ? relaunch.Logout(lock) : relaunch.Restart(lock));
    QVERIFY(!lock.IsHeld());
    // The recorder runs on its own, so the file may be absent or incomplete at first. Polling goes
    // on until the content matches or ten seconds have passed.
    QTRY_COMPARE_WITH_TIMEOUT(ReadAll(recordPath), record, 10000);
}

// Gives the tests a QCoreApplication and no GUI, so they run without a display. The moc file is
// included below because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(tst_MainFrameRules)

#include "tst_MainFrameRules.moc"
