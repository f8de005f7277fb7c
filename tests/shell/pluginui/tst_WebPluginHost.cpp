/*
 * Tests how the shell starts a web plug-in in a separate host process and talks to it. A typical
 * test registers one plug-in with the fixture's service, opens a sub-window, writes a script
 * saying how the fake host should behave, and has CProcessManager start that host. The host writes
 * what it receives to a log file, and the tests poll this log and watch the window's
 * LoadFinishSignal. The script path, log path and host link are set up once. The log, service,
 * manager and main window are renewed before each test, so the plug-in has to be added again
 * before anything is started.
 */
#include "shell/plugin/PluginManagerFixture.h"

#include "common/core/plugin/LaunchRecord.h"
#include "common/network/config/NetworkConfig.h"
#include "platform/hostchannel/HostChannel.h"
#include "platform/x11embed/X11Embedding.h"
#include "shell/plugin/CProcessManager.h"
#include "shell/pluginui/LoadingPage.h"
#include "shell/pluginui/MdiSubWindow.h"
#include "shell/plugin/PluginManager.h"
#include "shell/plugin/WebHostSession.h"
#include "shell/pluginui/ZVMdiArea.h"
#include "support/FakeApiReply.h"
#include "support/FakeWebHostScript.h"
#include "support/LogCapture.h"

#include <QDataStream>
#include <QDeadlineTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

using Zentrova::Plugin::CProcessManager;
using Zentrova::Plugin::LoadingPage;
using Zentrova::Plugin::MdiSubWindow;
using Zentrova::Plugin::PLUGIN_ERR;
using Zentrova::Plugin::PluginManager;
using Zentrova::Plugin::ZVMdiArea;
using Zentrova::hostchannel::HostChannel;
using Zentrova::x11embed::X11Embedding;
using Zentrova::test::FakeApiReply;
using Zentrova::test::FakePluginService;
using Zentrova::test::FakeWebHostScript;
using Zentrova::test::PluginManagerFixture;

namespace {

// The key and secret ending in this number are written out by hand in both Command() and
// AddHostedPlugin(), so a change of id does not carry over to them.
const int kPluginId = 12;
const QByteArray kTokenMethod = "zentrova.nptoken.get";
// An upper bound in milliseconds. The waits return as soon as their condition holds, so a large
// value costs time only when a test is failing.
const int kWaitMs = 20000;

// The plug-in's page address: its origin is what the page's commands must come from.
QString PageOf(int id)
{
    return QStringLiteral("http://127.0.0.1:1/apps/%1").arg(id);
}

// The params text goes in raw, so it has to be valid JSON already, such as {} or an object. Both
// values are filled in by one arg() call, which keeps a %1 inside params from being replaced in a
// second pass.
QString Command(const QString &method, const QString &params)
{
    return QStringLiteral("{\"method\":\"%1\",\"params\":%2,\"version\":\"1.0\",\"appkey\":\"key-12\","
                          "\"appsecret\":\"secret-12\"}")
        .arg(method, params);
}

// What every local user sees of the running programs, with the host's
// launch record unpacked.
QByteArray ProcessArguments()
{
    QProcess ps;
    ps.start(QStringLiteral("ps"), {QStringLiteral("-eo"), QStringLiteral("args")});
    // An empty result holds no secrets either, so a caller has to check for something that must be
    // present before it trusts an absence.
    if (!ps.waitForFinished(10000))
        return QByteArray();
    QByteArray seen;
    // The record is the last argument on the host's line: base64 of compressed data. Base64 has no
    // spaces, so the text after the last space is the whole record. The raw line is kept as well,
    // so a search covers both forms.
    for (const QByteArray &line : ps.readAllStandardOutput().split('\n')) {
        seen += line + '\n';
        if (line.contains("ZentrovaApp "))
            seen += qUncompress(QByteArray::fromBase64(line.mid(line.lastIndexOf(' ') + 1))) + '\n';
    }
    return seen;
}

// A launch record's texts are UTF-16, big-endian.
QByteArray Utf16Of(const QByteArray &text)
{
    // Each byte gets a zero byte in front, so "np" becomes 00 6E 00 70. This holds for ASCII text
    // only, which is all the callers pass.
    QByteArray wide;
    for (char c : text)
        wide.append('\0').append(c);
    return wide;
}

// Signal 0 sends nothing and merely asks whether the process can be signalled. The pid > 0 test
// matters because kill() with 0 addresses the caller's own process group, and 0 is also what a
// missing or unreadable Pid line converts to. An ended child still counts as present until its
// parent has collected it.
bool ProcessGone(qint64 pid)
{
    return pid > 0 && ::kill(pid_t(pid), 0) != 0;
}

} // namespace

class tst_WebPluginHost : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void launchRecordCarriesNoSecrets();
    void neverAuthorisedPluginHasNoUser();
    void loginFreePluginGetsItsAddress();
    void otherHellosAreRefused();
    void hostWindowFollowsTheSubWindowAndEndsWithIt();
    void failedLoadGetsNoGeometry();
    void brokenHostGivesMinusFour_data();
    void brokenHostGivesMinusFour();
    void missingOrUnstartableHostGivesMinusTwo();
    void pageCommandsAndPushedMessagesTravelTheChannel();

private:
    void AddHostedPlugin(bool loginFree);
    MdiSubWindow *OpenWindow();
    bool Start(MdiSubWindow *window, FakeWebHostScript::Result result,
               const QList<QPair<QString, QString>> &commands = {});
    bool WaitForLine(const QString &prefix, int count = 1);
    QStringList Lines(const QString &prefix) const;
    QByteArray Payload() const;

    PluginManagerFixture m_fixture;
    QTemporaryDir m_runtime;
    QTemporaryDir m_work;
    // Owns the area as its child, so deleting the frame is enough to take the area down too.
    QWidget *m_frame = nullptr;
    ZVMdiArea *m_area = nullptr;
    // The path is handed to the fake host inside the script, and Lines() reads the same file back.
    QString m_log;
};

void tst_WebPluginHost::initTestCase()
{
    // QSignalSpy stores signal arguments as QVariant, which needs the type registered before a spy
    // on LoadFinishSignal records one.
    qRegisterMetaType<PLUGIN_ERR>();
    QVERIFY(m_runtime.isValid() && m_work.isValid());
    // Set before anything is started, because the channel's socket path is expected to lie below
    // this directory.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
    QVERIFY(m_fixture.Start());
    // The fake host is reached through a link bearing the name the shell starts, and
    // ProcessArguments() looks for that same name in the process list.
    const QString host = m_fixture.AppDir() + QStringLiteral("/ZentrovaApp");
    QVERIFY(QFile::link(QCoreApplication::applicationDirPath() + QStringLiteral("/FakeWebHost"), host));
    m_log = m_work.filePath(QStringLiteral("host.log"));
    const QString script = m_work.filePath(QStringLiteral("script.json"));
    // Start() reads this variable back to learn where to write the script, so the path is kept in
    // one place.
    qputenv(FakeWebHostScript::kVariable, QFile::encodeName(script));
    CProcessManager::Instance()->SetTokenTimeOut(5000);
}

void tst_WebPluginHost::init()
{
    // WaitForLine() counts lines from the top of the log, so lines left by an earlier test would
    // satisfy its waits at once.
    QFile::remove(m_log);
    m_fixture.ResetService();
    m_fixture.NewManager();
    // The id has to match the categoryId that AddHostedPlugin() gives the plug-in.
    m_fixture.AddCategory(3, QStringLiteral("营销工具"));
    // The area lies inside the main window, away from its corner, as in the program.
    m_frame = new QWidget;
    m_frame->resize(960, 720);
    m_area = new ZVMdiArea(m_frame);
    m_area->setGeometry(23, 41, 900, 640);
    m_frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_frame));
}

void tst_WebPluginHost::cleanup()
{
    // QtTest runs this after a failed test as well, so windows a test left open in the area go
    // with the frame.
    delete m_frame;
    m_frame = nullptr;
    m_area = nullptr;
}

void tst_WebPluginHost::cleanupTestCase()
{
    CProcessManager::DestroyInstance();
    PluginManager::DestroyInstance();
}

void tst_WebPluginHost::AddHostedPlugin(bool loginFree)
{
    FakePluginService::Plugin plugin;
    plugin.id = kPluginId;
    plugin.categoryId = 3;
    plugin.name = QStringLiteral("店铺装修");
    plugin.devType = 1;
    plugin.nploginFlag = loginFree;
    plugin.callBackUrl = PageOf(kPluginId);
    plugin.appKey = QStringLiteral("key-12");
    plugin.appSecret = QStringLiteral("secret-12");
    m_fixture.Service().AddPlugin(plugin);
    // A failing QVERIFY returns from this helper only. The calling test carries on, although it is
    // already marked as failed.
    QVERIFY(m_fixture.Manager()->GetPluginInfo(kPluginId));
}

// As the home page opens a web plug-in: a loading page in a sub-window of the area.
MdiSubWindow *tst_WebPluginHost::OpenWindow()
{
    auto *window = new MdiSubWindow(m_area);
    auto *page = new LoadingPage;
    page->setWindowTitle(QStringLiteral("店铺装修"));
    window->SetContentWidget(page);
    window->CreateTitleBar(false);
    m_area->addSubWindow(window);
    // Tests that resize the window must pick a size other than 600 by 400, or there is no change
    // for the host to hear of.
    window->setGeometry(20, 20, 600, 400);
    window->show();
    window->SetPluginId(kPluginId);
    return window;
}

// The script is written before the launch, so the new process finds its instructions in place.
// False means that the script could not be written, the plug-in is not known to the manager, or
// the process manager turned the launch down. True does not yet mean a running host: a program
// that fails at start is reported later through LoadFinishSignal.
bool tst_WebPluginHost::Start(MdiSubWindow *window, FakeWebHostScript::Result result,
                              const QList<QPair<QString, QString>> &commands)
{
    FakeWebHostScript script;
    script.result = result;
    script.commands = commands;
    script.logPath = m_log;
    if (!script.Write(QFile::decodeName(qgetenv(FakeWebHostScript::kVariable))))
        return false;
    // The pointer object stays in scope across the call, since StartProcess() receives just the
    // raw pointer taken from it.
    const auto info = m_fixture.Manager()->FindPluginInfo(kPluginId);
    return info && CProcessManager::Instance()->StartProcess(window->WebSession(), info.data());
}

// Gives the rest of each line that starts with the prefix, in log order: for "Geometry ", the line
// "Geometry 0 30 600 370" yields "0 30 600 370". The log is read afresh on each call, so two calls
// in a row may differ while the host is running.
QStringList tst_WebPluginHost::Lines(const QString &prefix) const
{
    QStringList lines;
    for (const QString &line : FakeWebHostScript::LogLines(m_log)) {
        if (line.startsWith(prefix))
            lines << line.mid(prefix.size());
    }
    return lines;
}

// The count covers the whole test so far, not just new lines. To wait for one more line, take the
// present count first and ask for that plus one.
bool tst_WebPluginHost::WaitForLine(const QString &prefix, int count)
{
    QDeadlineTimer deadline(kWaitMs);
    // qWait() keeps the event loop running, and the shell's end of the channel lives in this very
    // process. A plain sleep would hold up the messages being waited for.
    while (Lines(prefix).size() < count && !deadline.hasExpired())
        QTest::qWait(20);
    // Read once more after the loop, so a line that arrived just as the time ran out still counts.
    return Lines(prefix).size() >= count;
}

// Without an Argument line value(0) is an empty string and the result is empty, so tests first
// wait for a line the host writes later.
QByteArray tst_WebPluginHost::Payload() const
{
    return qUncompress(QByteArray::fromBase64(Lines(QStringLiteral("Argument ")).value(0).toLatin1()));
}

void tst_WebPluginHost::launchRecordCarriesNoSecrets()
{
    AddHostedPlugin(false);
    // This grants the token on the service's side. The IsAuth() call that follows is what makes
    // the manager learn of it.
    m_fixture.Service().Authorise(kPluginId, QStringLiteral("tok-secret-12"));
    QString error;
    QCOMPARE(m_fixture.Manager()->IsAuth(kPluginId, error), int(PluginManager::Authorised));
    MdiSubWindow *window = OpenWindow();
    QVERIFY(Start(window, FakeWebHostScript::NoResult));
    QVERIFY(WaitForLine(QStringLiteral("Secrets ")));
    // The token and the app secret, separated by a space, as the host got them over the channel.
    // The record read below must have both of these fields empty.
    QCOMPARE(Lines(QStringLiteral("Secrets ")).value(0), QStringLiteral("tok-secret-12 secret-12"));

    // Read back with plain Qt 4.8 stream types, item by item.
    QDataStream in(Payload());
    // The layout of some types depends on the stream version, so it is fixed here instead of
    // following the Qt in use.
    in.setVersion(QDataStream::Qt_4_8);
    qint32 parent = 0, id = 0, sortIndex = 0, categoryId = 0, devType = 0, showType = 0;
    QString uid, nickname, clientId, version, token, channel, name, iconUrl, spNick, startUrl, downloadUrl,
        callBackUrl, appKey, appSecret, reserved23, reserved24, describe, pluginVersion, serverCode, reserved28;
    // Both start as true, so the later checks for false can pass only if the stream really
    // supplied the values.
    bool loginFree = true, reserved22 = true;
    qint64 shellPid = 0;
    in >> parent >> uid >> nickname >> clientId >> version >> token >> channel;
    in >> id >> sortIndex >> categoryId >> name >> iconUrl >> spNick >> devType >> showType >> loginFree >> startUrl
        >> downloadUrl >> callBackUrl >> appKey >> appSecret >> reserved22 >> reserved23 >> reserved24 >> describe
        >> pluginVersion >> serverCode >> reserved28 >> shellPid;
    QCOMPARE(in.status(), QDataStream::Ok);
    // Together with the status check this pins the layout: a field too few fails the status, and a
    // field too many leaves bytes behind.
    QVERIFY(in.atEnd());
    // The record holds the window id as a signed 32-bit number. Both sides are cast to unsigned so
    // that an id with the top bit set still compares equal.
    QCOMPARE(quint32(parent), quint32(window->winId()));
    QCOMPARE(uid, QStringLiteral("uid-demo"));
    QCOMPARE(clientId, QString::fromLatin1(PluginManagerFixture::ClientId));
    QCOMPARE(version, QStringLiteral("4.2.1.0"));
    QVERIFY(token.isEmpty());
    QVERIFY(QFileInfo(channel).absolutePath().startsWith(m_runtime.path()));
    QCOMPARE(id, kPluginId);
    QCOMPARE(name, QStringLiteral("店铺装修"));
    QCOMPARE(devType, 1);
    QVERIFY(!loginFree);
    QVERIFY(startUrl.isEmpty());
    QCOMPARE(callBackUrl, PageOf(kPluginId));
    QCOMPARE(appKey, QStringLiteral("key-12"));
    QVERIFY(appSecret.isEmpty());
    QVERIFY(!reserved22);
    QCOMPARE(shellPid, QCoreApplication::applicationPid());
    // The plug-in is not login-free, so starting it must not ask the server for a login token.
    QVERIFY(m_fixture.Server().CallsOf(kTokenMethod).isEmpty());
    window->close();
    // Waiting here lets the host write its last line before the next init() removes the log.
    QVERIFY(WaitForLine(QStringLiteral("Close")));
}

void tst_WebPluginHost::neverAuthorisedPluginHasNoUser()
{
    AddHostedPlugin(false);
    MdiSubWindow *window = OpenWindow();
    QVERIFY(Start(window, FakeWebHostScript::NoResult));
    QVERIFY(WaitForLine(QStringLiteral("Secrets ")));
    // The leading space is an empty token followed by the separator. The app secret is handed over
    // even though the plug-in was never authorised.
    QCOMPARE(Lines(QStringLiteral("Secrets ")).value(0), QStringLiteral(" secret-12"));
    QDataStream in(Payload());
    in.setVersion(QDataStream::Qt_4_8);
    qint32 parent = 0;
    QString uid, nickname;
    in >> parent >> uid >> nickname;
    QVERIFY(uid.isEmpty());
    QVERIFY(nickname.isEmpty());
    window->close();
    QVERIFY(WaitForLine(QStringLiteral("Close")));
}

// The login-free address carries a token: it travels over the channel, and
// no running program's arguments show any of the plug-in's secrets.
void tst_WebPluginHost::loginFreePluginGetsItsAddress()
{
    // Registered before the start, because the login token is requested while the plug-in is being
    // launched.
    m_fixture.Server().On(kTokenMethod, FakeApiReply::Response(kTokenMethod + "_response",
                                                               "{\"code\":0,\"nptoken\":\"np-login-free-4711\"}"));
    // Created ahead of the plug-in, so that log output from adding, authorising and starting it is
    // all captured.
    Zentrova::test::LogCapture log;
    AddHostedPlugin(true);
    m_fixture.Service().Authorise(kPluginId, QStringLiteral("tok-secret-12"));
    QString error;
    QCOMPARE(m_fixture.Manager()->IsAuth(kPluginId, error), int(PluginManager::Authorised));
    MdiSubWindow *window = OpenWindow();
    QVERIFY(Start(window, FakeWebHostScript::NoResult));
    QVERIFY(WaitForLine(QStringLiteral("StartUrl ")));
    QCOMPARE(m_fixture.Server().CallsOf(kTokenMethod).size(), 1);
    // Built with the shell's own function, so the comparisons show that the address is stored and
    // delivered unchanged, not that its format is right.
    const QString expected = Zentrova::network::config::NetworkConfig::Instance()->GetLoginFreeUrl(
        QByteArrayLiteral("np-login-free-4711"), PageOf(kPluginId));
    QCOMPARE(m_fixture.Manager()->FindPluginInfo(kPluginId)->start_url, expected);
    QCOMPARE(Lines(QStringLiteral("StartUrl ")).value(0), expected);
    Zentrova::core::plugin::LaunchRecord record;
    // Here the record is decoded by the shell's own reader, whereas launchRecordCarriesNoSecrets()
    // goes through the raw stream field by field.
    QVERIFY(Zentrova::core::plugin::LaunchRecord::FromArgument(Lines(QStringLiteral("Argument ")).value(0).toLatin1(),
                                                               record));
    QVERIFY(record.plugin.start_url.isEmpty());
    QVERIFY(record.plugin.nplogin_flag);
    // Taken before the window is closed, while the host should still be in the process list.
    const QByteArray arguments = ProcessArguments();
    // These two checks prove that the scan saw the host and could unpack its record, including
    // UTF-16 text. Without them an empty process list would pass the search for secrets.
    QVERIFY(arguments.contains(Lines(QStringLiteral("Argument ")).value(0).toLatin1()));
    QVERIFY(arguments.contains(Utf16Of(PageOf(kPluginId).toLatin1())));
    // Each secret is looked for as plain bytes and as UTF-16, because the record's strings use the
    // latter. "secret-12" is also the tail of "tok-secret-12", so a leaked token trips both
    // searches.
    for (const QByteArray &secret : {QByteArray("np-login-free-4711"), QByteArray("tok-secret-12"), QByteArray("secret-12")})
        QVERIFY2(!arguments.contains(secret) && !arguments.contains(Utf16Of(secret)) && !log.Text().contains(secret),
                 secret.constData());
    window->close();
    QVERIFY(WaitForLine(QStringLiteral("Close")));
}

void tst_WebPluginHost::otherHellosAreRefused()
{
    AddHostedPlugin(false);
    MdiSubWindow *window = OpenWindow();
    QSignalSpy loaded(window, &MdiSubWindow::LoadFinishSignal);
    QVERIFY(Start(window, FakeWebHostScript::SecondHello));
    QVERIFY(WaitForLine(QStringLiteral("SecondHello ")));
    // This process was never started for the window, and the window's host already said Hello.
    QDataStream in(Payload());
    // The socket path is the seventh field: the parent id comes first, then five strings that are
    // skipped.
    in.setVersion(QDataStream::Qt_4_8);
    qint32 parent = 0;
    QString skipped, socketPath;
    in >> parent >> skipped >> skipped >> skipped >> skipped >> skipped >> socketPath;
    HostChannel intruder;
    // The spy exists before Open(), so an ending that follows at once is not missed.
    QSignalSpy ended(&intruder, &HostChannel::channelEnded);
    // Opening succeeds even for a stranger. The refusal shows afterwards, when the channel is
    // ended without any secrets having been delivered.
    QVERIFY(intruder.Open(socketPath, QCoreApplication::applicationPid(), quint32(parent), 5000));
    QVERIFY(ended.wait(kWaitMs));
    QVERIFY(!intruder.WaitForSecrets(100));
    // The host itself saying Hello a second time for the window.
    QCOMPARE(Lines(QStringLiteral("SecondHello ")), QStringList{QStringLiteral("refused")});
    // A refused Hello must not reach the window as a load result, good or bad.
    QVERIFY(loaded.isEmpty());
    window->close();
    QVERIFY(WaitForLine(QStringLiteral("Close")));
}

void tst_WebPluginHost::hostWindowFollowsTheSubWindowAndEndsWithIt()
{
    AddHostedPlugin(false);
    MdiSubWindow *window = OpenWindow();
    QSignalSpy loaded(window, &MdiSubWindow::LoadFinishSignal);
    QVERIFY(Start(window, FakeWebHostScript::Loaded));
    QVERIFY(loaded.wait(kWaitMs));
    // The value 1 reports a successful load. The other tests here expect -1 for a failed page, -4
    // for a host that broke down and -2 for one that could not be started.
    QCOMPARE(int(loaded.at(0).at(0).value<PLUGIN_ERR>()), 1);
    QCOMPARE(Lines(QStringLiteral("Parent ")).value(0), QString::number(window->winId()));
    // Formats the content's rectangle, relative to the sub-window, just as the host logs it, so
    // that the two can be compared as text.
    const auto place = [window] {
        const QRect rect = window->ContentWidget()->geometry();
        return QStringLiteral("%1 %2 %3 %4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
    };
    QVERIFY(WaitForLine(QStringLiteral("Geometry ")));
    QCOMPARE(Lines(QStringLiteral("Geometry ")).last(), place());
    // Where the X server has the host window: over the content, inside the sub-window.
    const quint32 hostWindow = Lines(QStringLiteral("Window ")).value(0).toUInt();
    // The X server carries out the move on its own time, so the comparison is retried.
    QTRY_COMPARE(X11Embedding::Geometry(hostWindow), window->ContentWidget()->geometry());
    window->resize(500, 300);
    QVERIFY(WaitForLine(QStringLiteral("Geometry "), 2));
    QCOMPARE(Lines(QStringLiteral("Geometry ")).last(), place());
    // The resize may have caused more than one Geometry line, so the drag below is measured
    // against the count reached by now.
    const int before = Lines(QStringLiteral("Geometry ")).size();
    const QPoint grip(60, 12);
    // A drag by hand: the global position goes from (500, 500) to (530, 540), a shift of 30 and
    // 40, while the local point stays the same because the window follows the pointer. The
    // content's place inside the sub-window does not change, yet the host must still be sent its
    // geometry again.
    QMouseEvent press(QEvent::MouseButtonPress, grip, QPoint(500, 500), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(window, &press);
    QMouseEvent move(QEvent::MouseMove, grip, QPoint(530, 540), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &move);
    QVERIFY(WaitForLine(QStringLiteral("Geometry "), before + 1));
    QCOMPARE(Lines(QStringLiteral("Geometry ")).last(), place());
    window->ReanchorHost();
    QVERIFY(WaitForLine(QStringLiteral("Reanchor")));
    // The main window moved: every connected host hears of it.
    CProcessManager::Instance()->ReanchorHosts();
    QVERIFY(WaitForLine(QStringLiteral("Reanchor"), 2));
    window->close();
    QVERIFY(WaitForLine(QStringLiteral("Close")));
    const qint64 pid = Lines(QStringLiteral("Pid ")).value(0).toLongLong();
    // The host logs Close before it exits, so its end has to be waited for separately.
    QTRY_VERIFY_WITH_TIMEOUT(ProcessGone(pid), kWaitMs);
}

void tst_WebPluginHost::failedLoadGetsNoGeometry()
{
    AddHostedPlugin(false);
    MdiSubWindow *window = OpenWindow();
    QSignalSpy loaded(window, &MdiSubWindow::LoadFinishSignal);
    QVERIFY(Start(window, FakeWebHostScript::Failed));
    QVERIFY(loaded.wait(kWaitMs));
    QCOMPARE(int(loaded.at(0).at(0).value<PLUGIN_ERR>()), -1);
    // After a successful load a resize or a move sends the host its geometry. Both are done here
    // to show that a failed load stops this.
    window->resize(450, 350);
    window->move(40, 40);
    window->close();
    // The Close frame comes after anything sent before it.
    QVERIFY(WaitForLine(QStringLiteral("Close")));
    QVERIFY(Lines(QStringLiteral("Geometry ")).isEmpty());
}

void tst_WebPluginHost::brokenHostGivesMinusFour_data()
{
    // The enum travels through the table as an int and is cast back in the test.
    QTest::addColumn<int>("result");
    QTest::newRow("crash") << int(FakeWebHostScript::Crash);
    QTest::newRow("exit code 1") << int(FakeWebHostScript::ExitOne);
}

void tst_WebPluginHost::brokenHostGivesMinusFour()
{
    QFETCH(int, result);
    AddHostedPlugin(false);
    MdiSubWindow *window = OpenWindow();
    QSignalSpy loaded(window, &MdiSubWindow::LoadFinishSignal);
    QVERIFY(Start(window, FakeWebHostScript::Result(result)));
    QVERIFY(loaded.wait(kWaitMs));
    QCOMPARE(int(loaded.at(0).at(0).value<PLUGIN_ERR>()), -4);
    // There is no wait for a Close line, since the host has already ended and cannot write one.
    window->close();
}

void tst_WebPluginHost::missingOrUnstartableHostGivesMinusTwo()
{
    AddHostedPlugin(false);
    const QString host = m_fixture.AppDir() + QStringLiteral("/ZentrovaApp");
    const QString kept = host + QStringLiteral(".kept");
    // Renamed instead of deleted, so that the link can be put back for the tests that follow.
    QVERIFY(QFile::rename(host, kept));
    MdiSubWindow *window = OpenWindow();
    // With no file at all the launch is turned down at once, so the failure is seen in the return
    // value.
    QVERIFY(!Start(window, FakeWebHostScript::Loaded));
    // A file that is no program fails at start: the same -2.
    QFile broken(host);
    QVERIFY(broken.open(QIODevice::WriteOnly));
    // The literal is split because a hex escape takes in all hex digits that follow, and the E of
    // ELF would be read as part of it.
    broken.write("\x7f" "ELF not really");
    broken.close();
    // With the execute permission set, the start fails because of the file's contents and not its
    // mode.
    QVERIFY(broken.setPermissions(broken.permissions() | QFile::ExeOwner));
    // Created after the first attempt, so what it records belongs to the second one.
    QSignalSpy loaded(window, &MdiSubWindow::LoadFinishSignal);
    // The outcome is kept in a variable and checked after the real host is back, because a failing
    // QVERIFY would leave the function before the restore.
    const bool started = Start(window, FakeWebHostScript::Loaded) && loaded.wait(kWaitMs);
    // The broken file must go first, as QFile::rename() does not overwrite an existing file.
    QFile::remove(host);
    QVERIFY(QFile::rename(kept, host));
    QVERIFY(started);
    QCOMPARE(int(loaded.at(0).at(0).value<PLUGIN_ERR>()), -2);
    window->close();
}

void tst_WebPluginHost::pageCommandsAndPushedMessagesTravelTheChannel()
{
    AddHostedPlugin(false);
    MdiSubWindow *window = OpenWindow();
    window->SetMsgForwarding(true);
    const QString origin = QStringLiteral("http://127.0.0.1:1");
    QSignalSpy loaded(window, &MdiSubWindow::LoadFinishSignal);
    // The same command is sent from the plug-in's own origin and from a foreign one, so the origin
    // alone explains the differing replies. The third command names onMsg as the function to
    // receive pushed messages.
    QVERIFY(Start(window, FakeWebHostScript::Loaded,
                  {{Command(QStringLiteral("get_user_info"), QStringLiteral("{}")), origin},
                   {Command(QStringLiteral("get_user_info"), QStringLiteral("{}")), QStringLiteral("http://evil.example")},
                   {Command(QStringLiteral("reg_receive_msgs"), QStringLiteral("{\"callback\":\"onMsg\"}")), origin}}));
    QVERIFY(WaitForLine(QStringLiteral("Reply "), 3));
    const QStringList replies = Lines(QStringLiteral("Reply "));
    // A reply is JSON whose "result" is a string that itself holds JSON, so it is parsed twice.
    // Anything malformed ends as an empty string, which equals neither "0" nor "-1".
    const auto code = [](const QString &reply) {
        const QString result = QJsonDocument::fromJson(reply.toUtf8()).object().value(QStringLiteral("result")).toString();
        return QJsonDocument::fromJson(result.toUtf8()).object().value(QStringLiteral("code")).toString();
    };
    QCOMPARE(code(replies.at(0)), QStringLiteral("0"));
    QCOMPARE(code(replies.at(1)), QStringLiteral("-1"));
    QCOMPARE(code(replies.at(2)), QStringLiteral("0"));
    // Far past the old exchange's 1023 bytes, in UTF-8.
    const QString note = QString(1500, QChar(0x8ba2));
    // The character takes three bytes in UTF-8, so the note alone is 4500 bytes. The first value
    // contains an escaped quote, which has to survive being wrapped in a script call.
    window->OnMsgReceived(QStringLiteral("{\"单号\":\"a\\\"b\",\"备注\":\"%1\"}").arg(note));
    QVERIFY(WaitForLine(QStringLiteral("Async ")));
    const QString callback = QJsonDocument::fromJson(Lines(QStringLiteral("Async ")).value(0).toUtf8())
                                 .object()
                                 .value(QStringLiteral("callback"))
                                 .toString();
    // The message arrives as a quoted string argument to the function registered earlier.
    QVERIFY(callback.startsWith(QStringLiteral("onMsg(\"")));
    QVERIFY(callback.contains(QStringLiteral("单号")));
    QVERIFY(callback.contains(note));
    // Commands and pushed messages must not raise a second load result.
    QCOMPARE(loaded.size(), 1);
    window->close();
    QVERIFY(WaitForLine(QStringLiteral("Close")));
}

QTEST_MAIN(tst_WebPluginHost)
#include "tst_WebPluginHost.moc"
