/*
 * Runs the built host program as a child process and checks its exit codes, the frames it sends,
 * where its window lies and what it logs. initTestCase() copies the program and its files once;
 * init() and cleanup() surround every test row with a new page server, shell end and process. Most
 * tests build a launch record, start the host with it, wait for its LoadResult frame and then for
 * its exit. The application folder is shared by all tests, so the log files in it carry over from
 * one to the next, while init() rewrites the settings.
 */
#include "common/core/plugin/LaunchRecord.h"
#include "platform/hostchannel/HostLink.h"
#include "support/FakeHttpServer.h"
#include "support/FakeShellEnd.h"
#include "support/TestPaths.h"

#include <QColor>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

#include <sys/stat.h>

using Zentrova::core::plugin::LaunchRecord;
using Zentrova::core::plugin::PluginInfo;
using Zentrova::test::FakeHttpResponse;
using Zentrova::test::FakeHttpServer;
using Zentrova::test::FakeShellEnd;

// The host program as the shell starts it, under Xvfb, against the fake
// shell end: a copy in an application folder of its own with short time
// limits for calls and the channel, started from another working folder.
// Pages load within the program's own time-out, which a busy machine needs.
class tst_ZentrovaApp : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void otherArgumentCountsExitZero_data();
    void otherArgumentCountsExitZero();
    void undecodableRecordExitsOne_data();
    void undecodableRecordExitsOne();

    void hostWindowIsEmbeddedAndFollowsTheGeometry();
    void loginFreePageLeavesNoSecretInTheLogs();
    void heldPageReportsFailureAfterTheLoadTimeOut();
    void parentThatIsNoWindowReportsFailure();
    void droppedChannelEndsTheHost();
    void endOfTheShellEndsTheHost();
    void unwatchableShellEndsTheHostAtOnce();

private:
    // A shellPid of 0 is for the tests that do not end the host through the shell's process.
    LaunchRecord Record(const QString &path, qint64 shellPid) const;
    bool StartHost(const LaunchRecord &record);
    // Starts the program directly with these arguments, without going through the fake shell end.
    bool StartHost(const QStringList &arguments);
    // The host's time-out for a page load, in its settings.
    void SetLoadTimeOut(int ms);
    // Waits for the host's end; its exit code, or -100 when it did not end.
    int ExitCode(int timeoutMs = Zentrova::test::kHostWaitMs);
    static QString Xwininfo(const QStringList &arguments);
    void SaveScreenshot();

    QTemporaryDir m_dir;
    QString m_appDir;
    QString m_program;
    // These three are made by init() and deleted by cleanup(), so no test may keep them for a
    // later one.
    FakeHttpServer *m_pages = nullptr;
    FakeShellEnd *m_shell = nullptr;
    QProcess *m_host = nullptr;
};

namespace {

// Distinctive texts, so that finding one in a log or on the command line can only mean that it was
// written there.
const char kToken[] = "tok-SECRET-7f3a";
const char kAppSecret[] = "app-SECRET-91bc";

bool CopyInto(const QString &from, const QString &to)
{
    QDir().mkpath(QFileInfo(to).absolutePath());
    // QFile::copy() does not overwrite, so an existing target has to go first.
    QFile::remove(to);
    return QFile::copy(from, to);
}

// Reads the number after a label, as 800 from "Width: 800". Without a match the result is 0, so a
// retrying comparison simply tries again while the window is not there yet.
int XwininfoValue(const QString &text, const QString &label)
{
    const QRegularExpression line(QRegularExpression::escape(label) + QStringLiteral(":\\s+(-?\\d+)"));
    return line.match(text).captured(1).toInt();
}

// A file that cannot be opened reads as empty. A check that something is absent therefore needs
// another beside it that the content was there at all.
QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

void tst_ZentrovaApp::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_appDir = m_dir.filePath(QStringLiteral("app"));
    const QString built = Zentrova::test::AppDir();
    m_program = m_appDir + QStringLiteral("/ZentrovaApp");
    QVERIFY(CopyInto(built + QStringLiteral("/ZentrovaApp"), m_program));
    // The copy needs the owner's execute right to be started.
    QFile::setPermissions(m_program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(CopyInto(built + QStringLiteral("/config/LogConfig.conf"), m_appDir + QStringLiteral("/config/LogConfig.conf")));
    QVERIFY(CopyInto(built + QStringLiteral("/skins/default/resource.rcc"),
                     m_appDir + QStringLiteral("/skins/default/resource.rcc")));
    // The host's working folder, which holds no config or skins: paths relative to it would not
    // find them.
    QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("elsewhere"))));
}

void tst_ZentrovaApp::init()
{
    m_pages = new FakeHttpServer;
    QVERIFY(m_pages->Listen());
    // The white background is what SaveScreenshot() looks for inside the embedded area.
    m_pages->Route("GET", QStringLiteral("/app"),
                   FakeHttpResponse::Html("<html><body style=\"background:#ffffff\"><h1>店铺：橙岭小店</h1></body></html>"));
    m_pages->Route("GET", QStringLiteral("/held"), FakeHttpResponse::Hold());
    m_shell = new FakeShellEnd;
    // Has to come before the host starts; the login-free test calls it again to add its start
    // address.
    m_shell->SetSecrets(QString::fromLatin1(kToken), QString::fromLatin1(kAppSecret));
    QVERIFY(m_shell->Start(true));
    m_host = new QProcess;
    m_host->setWorkingDirectory(m_dir.filePath(QStringLiteral("elsewhere")));
    // Written anew for each test because one of them shortens it to 1500 in the same file. The
    // factor stretches the limit for slow builds: 3 would make it 30000.
    SetLoadTimeOut(10000 * Zentrova::test::kSanitizedSlowdown);
}

void tst_ZentrovaApp::cleanup()
{
    // A test that fails leaves early, with its host possibly still running.
    if (m_host->state() != QProcess::NotRunning) {
        m_host->kill();
        m_host->waitForFinished(3000);
    }
    // The host goes first, while the shell end and the page server it talks to still exist.
    delete m_host;
    delete m_shell;
    delete m_pages;
    m_host = nullptr;
    m_shell = nullptr;
    m_pages = nullptr;
}

LaunchRecord tst_ZentrovaApp::Record(const QString &path, qint64 shellPid) const
{
    LaunchRecord record;
    // X window ids are unsigned; StartHost() casts this back to quint32.
    record.parentWindow = int(m_shell->ParentWindowId());
    record.uid = QStringLiteral("42");
    record.nickname = QStringLiteral("橙岭小店");
    record.assistantId = QStringLiteral("{6f1c}");
    record.version = QStringLiteral("4.2.1.0");
    record.token = QString::fromLatin1(kToken);
    record.channel = m_shell->SocketPath();
    record.plugin.dev_type = PluginInfo::WebPlugin;
    record.plugin.show_type = 1;
    record.plugin.call_back_url = m_pages->Url(path);
    record.plugin.app_secret_key = QString::fromLatin1(kAppSecret);
    record.shellPid = shellPid;
    return record;
}

bool tst_ZentrovaApp::StartHost(const LaunchRecord &record)
{
    // The parent id is taken from the record, not from m_shell, so that a test can pass on one
    // that names no window.
    return m_shell->StartHost(*m_host, m_program, record.ToArgument(), quint32(record.parentWindow));
}

bool tst_ZentrovaApp::StartHost(const QStringList &arguments)
{
    m_host->start(m_program, arguments);
    return m_host->waitForStarted(5000);
}

void tst_ZentrovaApp::SetLoadTimeOut(int ms)
{
    QFile settings(m_appDir + QStringLiteral("/config/apphost.ini"));
    // WriteOnly alone truncates the file, so nothing of the earlier settings remains. Call this
    // before StartHost().
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write(
        QStringLiteral("[Host]\nLoadTimeoutMs=%1\nCallTimeoutMs=3000\nChannelTimeoutMs=5000\n").arg(ms).toLatin1());
}

// Polls with qWait() because that keeps this process's event loop running, which waitForFinished()
// would not. A crash gives -200, so it cannot be taken for an exit code or for the -100 of a host
// still running.
int tst_ZentrovaApp::ExitCode(int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (m_host->state() != QProcess::NotRunning && clock.elapsed() < timeoutMs)
        QTest::qWait(20);
    if (m_host->state() != QProcess::NotRunning)
        return -100;
    return m_host->exitStatus() == QProcess::NormalExit ? m_host->exitCode() : -200;
}

QString tst_ZentrovaApp::Xwininfo(const QStringList &arguments)
{
    QProcess xwininfo;
    xwininfo.start(QStringLiteral("xwininfo"), arguments);
    return xwininfo.waitForFinished(5000) ? QString::fromLocal8Bit(xwininfo.readAllStandardOutput()) : QString();
}

// The launch record is passed as a single argument, so none and two are both counts without a
// record.
void tst_ZentrovaApp::otherArgumentCountsExitZero_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("none") << QStringList();
    QTest::newRow("two") << QStringList{"a", "b"};
}

void tst_ZentrovaApp::otherArgumentCountsExitZero()
{
    QFETCH(QStringList, arguments);
    QVERIFY(StartHost(arguments));
    QCOMPARE(ExitCode(), 0);
}

void tst_ZentrovaApp::undecodableRecordExitsOne_data()
{
    QTest::addColumn<QByteArray>("argument");
    // Data functions run outside init(): no shell end or page server exists here.
    LaunchRecord record;
    record.uid = QStringLiteral("42");
    record.token = QString::fromLatin1(kToken);
    record.plugin.call_back_url = QStringLiteral("http://127.0.0.1/app");
    const QByteArray good = record.ToArgument();
    QTest::newRow("bad base64") << QByteArray("@@@not-base64@@@");
    QTest::newRow("cut") << good.left(good.size() / 2);
    // qUncompress() reads the first four bytes as the big-endian length, here 256, and then finds
    // no zlib data. The size 27, four bytes and 23 characters, has to be given because the literal
    // starts with a zero byte, where a plain conversion would stop.
    QTest::newRow("bad compression") << QByteArray("\x00\x00\x01\x00garbage that is no zlib", 27).toBase64();
    // Undoes the base64 and the compression of a good argument. The row below cuts three bytes and
    // wraps the rest properly again, so only the reading of the record itself can fail.
    const QByteArray payload = qUncompress(QByteArray::fromBase64(good));
    QTest::newRow("short stream") << qCompress(payload.left(payload.size() - 3)).toBase64();
}

void tst_ZentrovaApp::undecodableRecordExitsOne()
{
    QFETCH(QByteArray, argument);
    QVERIFY(StartHost(QStringList{QString::fromLatin1(argument)}));
    QCOMPARE(ExitCode(), 1);
    // The host gave up before it connected to the channel.
    QVERIFY(!m_shell->Link());
    // An orderly exit leaves no dump; a folder that does not exist lists as empty too.
    QCOMPARE(QDir(m_appDir + QStringLiteral("/dump")).entryList(QDir::Files), QStringList());
    QVERIFY(ReadFile(m_appDir + QStringLiteral("/log/main.log")).contains("The launch record cannot be read"));
}

void tst_ZentrovaApp::hostWindowIsEmbeddedAndFollowsTheGeometry()
{
    QVERIFY(StartHost(Record(QStringLiteral("/app"), 0)));
    QVERIFY(m_shell->WaitForFrame(QStringLiteral("LoadResult")));
    QCOMPARE(m_shell->Frames(), QStringList{QStringLiteral("LoadResult 1")});
    const quint32 host = m_shell->HostWindowId();
    const QString parent = QString::number(m_shell->ParentWindowId());
    // The id is put in hexadecimal as xwininfo prints it, 4194311 as 0x400007. Retried, since the
    // window may enter the parent's tree later than the frame arrives.
    QTRY_VERIFY(Xwininfo({"-children", "-id", parent}).contains(QStringLiteral("0x%1").arg(host, 0, 16)));

    QVERIFY(m_shell->Link()->SendGeometry(QRect(10, 20, 800, 600)));
    // Geometry is applied by another process, so the width is awaited first; the other values are
    // then read from one later snapshot.
    QTRY_COMPARE(XwininfoValue(Xwininfo({"-id", QString::number(host)}), QStringLiteral("Width")), 800);
    const QString info = Xwininfo({"-id", QString::number(host)});
    QCOMPARE(XwininfoValue(info, QStringLiteral("Relative upper-left X")), 10);
    QCOMPARE(XwininfoValue(info, QStringLiteral("Relative upper-left Y")), 20);
    QCOMPARE(XwininfoValue(info, QStringLiteral("Height")), 600);
    QVERIFY(m_shell->Link()->SendReanchor());
    SaveScreenshot();

    // Neither the command line nor anything logged holds the secrets, which
    // the page still received.
    const QByteArray cmdline = ReadFile(QStringLiteral("/proc/%1/cmdline").arg(m_host->processId()));
    QVERIFY(!cmdline.isEmpty());
    QVERIFY(!cmdline.contains(kToken) && !cmdline.contains(kAppSecret));
    QCOMPARE(m_pages->RequestsTo(QStringLiteral("/app")).first().query.queryItemValue(QStringLiteral("token")),
             QString::fromLatin1(kToken));

    QVERIFY(m_shell->Link()->SendClose());
    QCOMPARE(ExitCode(), 0);
    // Read only after the exit, so that lines written while closing are included.
    const QByteArray logged = ReadFile(m_appDir + QStringLiteral("/log/main.log")) + m_host->readAll();
    // Shows that the line about the page's address was logged, without which the absence of
    // secrets below would prove little.
    QVERIFY(logged.contains("Plugin final url"));
    QVERIFY(!logged.contains(kToken) && !logged.contains(kAppSecret));
}

// The login-free address comes over the channel with the other secrets; the
// host's logs, which only the user may read, hold none of them.
void tst_ZentrovaApp::loginFreePageLeavesNoSecretInTheLogs()
{
    const char nptoken[] = "np-SECRET-5d2e";
    m_pages->Route("GET", QStringLiteral("/uc/nplogin"), FakeHttpResponse::Html("<html><body>已登录</body></html>"));
    // The return address is percent-encoded so that it stays one value of the outer query.
    const QString startUrl = m_pages->Url(QStringLiteral("/uc/nplogin?t=%1&ReturnUrl=%2")
                                              .arg(QLatin1String(nptoken),
                                                   QString::fromLatin1(QUrl::toPercentEncoding(m_pages->Url("/app")))));
    // Replaces what init() set, and must do so before the host starts.
    m_shell->SetSecrets(QString::fromLatin1(kToken), QString::fromLatin1(kAppSecret), startUrl);
    LaunchRecord record = Record(QStringLiteral("/app"), 0);
    record.plugin.nplogin_flag = true;
    QVERIFY(StartHost(record));
    QVERIFY(m_shell->WaitForFrame(QStringLiteral("LoadResult")));
    QCOMPARE(m_shell->Frames(), QStringList{QStringLiteral("LoadResult 1")});
    // With the flag set, the login address is requested, and once only.
    QCOMPARE(m_pages->RequestsTo(QStringLiteral("/uc/nplogin")).size(), 1);
    QCOMPARE(m_pages->RequestsTo(QStringLiteral("/uc/nplogin")).first().query.queryItemValue(QStringLiteral("t")),
             QLatin1String(nptoken));
    QVERIFY(m_shell->Link()->SendClose());
    QCOMPARE(ExitCode(), 0);

    const QString logDir = m_appDir + QStringLiteral("/log");
    QByteArray logged = m_host->readAll();
    struct stat info = {};
    QVERIFY(::stat(QFile::encodeName(logDir).constData(), &info) == 0);
    // The mask leaves the permission bits alone, without the file type: the folder is open to its
    // owner only.
    QCOMPARE(int(info.st_mode & 0777), 0700);
    // One pass checks each file's mode and gathers its content for the search below.
    for (const QFileInfo &file : QDir(logDir).entryInfoList(QDir::Files)) {
        QVERIFY(::stat(QFile::encodeName(file.filePath()).constData(), &info) == 0);
        QCOMPARE(int(info.st_mode & 0777), 0600);
        logged += ReadFile(file.filePath());
    }
    QVERIFY(logged.contains("Plugin final url"));
    // The message names the secret that was found.
    for (const char *secret : {nptoken, kToken, kAppSecret})
        QVERIFY2(!logged.contains(secret), secret);
}

void tst_ZentrovaApp::heldPageReportsFailureAfterTheLoadTimeOut()
{
    // Overrides the long limit from init(), so that the test ends soon.
    SetLoadTimeOut(1500);
    QElapsedTimer clock;
    clock.start();
    QVERIFY(StartHost(Record(QStringLiteral("/held"), 0)));
    QVERIFY(m_shell->WaitForFrame(QStringLiteral("LoadResult")));
    // The clock starts before the host does, so its start-up only adds time. The 100 ms below the
    // limit allow for a timer that fires early; Qt's coarse ones may by 5 percent, 75 ms of 1500.
    QVERIFY(clock.elapsed() >= 1400);
    QCOMPARE(m_shell->Frames(), QStringList{QStringLiteral("LoadResult -1")});
    // A failed load is told by the frame, not by the exit code.
    QCOMPARE(ExitCode(), 0);
}

void tst_ZentrovaApp::parentThatIsNoWindowReportsFailure()
{
    LaunchRecord record = Record(QStringLiteral("/app"), 0);
    // Well formed as an X id, which uses 29 bits, but taken to belong to no window.
    record.parentWindow = 0x1ffffff0;
    QVERIFY(StartHost(record));
    QVERIFY(m_shell->WaitForFrame(QStringLiteral("LoadResult")));
    QCOMPARE(m_shell->Frames(), QStringList{QStringLiteral("LoadResult -1")});
    QCOMPARE(ExitCode(), 0);
}

void tst_ZentrovaApp::droppedChannelEndsTheHost()
{
    QVERIFY(StartHost(Record(QStringLiteral("/app"), 0)));
    QVERIFY(m_shell->WaitForFrame(QStringLiteral("LoadResult")));
    QCOMPARE(m_shell->Frames(), QStringList{QStringLiteral("LoadResult 1")});
    // Drops the connection without the close message the other tests send.
    delete m_shell->Link();
    QCOMPARE(ExitCode(), 0);
}

void tst_ZentrovaApp::endOfTheShellEndsTheHost()
{
    QProcess shell;
    // A process of its own plays the shell, as the test cannot end itself.
    shell.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    QVERIFY(shell.waitForStarted());
    QVERIFY(StartHost(Record(QStringLiteral("/app"), shell.processId())));
    QVERIFY(m_shell->WaitForFrame(QStringLiteral("LoadResult")));
    QCOMPARE(m_shell->Frames(), QStringList{QStringLiteral("LoadResult 1")});
    // Here -100 is the wanted result: the host must still run while the watched process lives.
    QCOMPARE(ExitCode(300), -100);
    shell.kill();
    // Also reaps the child. Until then a killed process stays as a zombie and its pid still
    // exists.
    shell.waitForFinished();
    QCOMPARE(ExitCode(), 0);
    QVERIFY(ReadFile(m_appDir + QStringLiteral("/log/main.log")).contains("父进程已退出！"));
}

void tst_ZentrovaApp::unwatchableShellEndsTheHostAtOnce()
{
    QProcess ended;
    ended.start(QStringLiteral("true"), QStringList());
    QVERIFY(ended.waitForStarted());
    // Taken before the wait, because QProcess gives 0 once the process has ended.
    const qint64 pid = ended.processId();
    // After this the pid belongs to no running child, which is the case to test.
    QVERIFY(ended.waitForFinished());
    QVERIFY(StartHost(Record(QStringLiteral("/app"), pid)));
    QCOMPARE(ExitCode(), 0);
    // The host left before it connected, so there is no frame to wait for.
    QVERIFY(!m_shell->Link());
}

// The parent window with the embedded page, for a look by eye.
void tst_ZentrovaApp::SaveScreenshot()
{
    QWidget *parent = m_shell->ParentWindow();
    // Gives both processes time to paint.
    QTest::qWait(300);
    // Grabs the screen area under the parent, as the page is drawn by another process and
    // rendering the widget would not include it. The 0 stands for the whole screen, from which the
    // parent's geometry cuts its part.
    const QPixmap shot =
        parent->screen()->grabWindow(0, parent->geometry().x(), parent->geometry().y(), parent->width(), parent->height());
    QVERIFY(shot.save(Zentrova::test::ScreenshotPath(QStringLiteral("apphost-embedded"))));
    const QImage image = shot.toImage();
    // The page's white inside the embedded area, the sub-window's blue outside it.
    QCOMPARE(image.pixelColor(400, 400), QColor(Qt::white));
    // The embedded area starts at (10, 20) and is 800 by 600, so (5, 5) lies outside it and (400,
    // 400) well inside.
    QCOMPARE(image.pixelColor(5, 5), QColor(0x2d, 0x5f, 0x8b));
}

// The parent is a widget, so a full QApplication and a display are needed.
QTEST_MAIN(tst_ZentrovaApp)
#include "tst_ZentrovaApp.moc"
