/*
 * Tests what the shell does at start: reading its arguments, taking a request handed over on a
 * pipe, comparing versions, deciding about the updater and importing an old proxy file. Most cases
 * call these functions directly, with their files redirected into one temporary folder that the
 * tests share. The updater is replaced by a script that records its arguments, so a start shows up
 * as a file. The last test launches a real shell copy whose output pipe has no reader and stops it
 * over its local channel.
 */
#include "shell/startup/ShellStartup.h"

#include "common/network/config/AppPaths.h"
#include "database/DatabaseManage.h"
#include "platform/handover/HandOverPipe.h"
#include "settings/CAppSettings.h"
#include "shell/app/ShellLocalClient.h"
#include "support/BusyMachine.h"
#include "support/ShellAppCopy.h"

#include <QFile>
#include <QProcessEnvironment>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

using namespace Zentrova::mainframe;
using zentrova::settings::CAppSettings;

namespace {

// The strings' pointers for exec, with its closing null.
std::vector<char *> PointersTo(std::vector<QByteArray> &strings)
{
    // The pointers lead into the given byte arrays, which must outlive the result and stay
    // unmodified while it is in use. The parameter is not const because exec-style calls take char
    // *, and the final null marks the end of the list.
    std::vector<char *> pointers;
    for (QByteArray &string : strings)
        pointers.push_back(string.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Starts a program whose standard output is a pipe nobody reads any more;
// 0 when it did not start.
pid_t StartWithClosedOutput(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment)
{
    int ends[2];
    // O_CLOEXEC keeps both original descriptors out of the started program. The read end is closed
    // before the start, so the program's first write to its output already meets a broken pipe.
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return 0;
    ::close(ends[0]);
    // The program's path doubles as the first argument, as a program expects to find its own name
    // there.
    std::vector<QByteArray> encoded{QFile::encodeName(program)};
    for (const QString &argument : arguments)
        encoded.push_back(QFile::encodeName(argument));
    std::vector<QByteArray> variables;
    for (const QString &variable : environment.toStringList())
        variables.push_back(variable.toLocal8Bit());
    // The pointers are taken once both lists are complete, because strings added later would be
    // missing from the arrays.
    const std::vector<char *> argv = PointersTo(encoded);
    const std::vector<char *> envp = PointersTo(variables);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The duplicate on standard output does not inherit the close-on-exec flag, so it is the one
    // end of the pipe that survives into the program.
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    pid_t pid = 0;
    // posix_spawn() returns an error number instead of setting errno, and the pid is unspecified
    // after a failure, hence the reset to 0. It takes the program as a path and does not search
    // PATH.
    if (posix_spawn(&pid, argv.front(), &actions, nullptr, argv.data(), envp.data()) != 0)
        pid = 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    return pid;
}

// Turns a waitpid() status into text for failure messages. On Linux a program killed by SIGPIPE
// reads "signal 13", one that returned normally "exit 0".
QString ExitOf(int status)
{
    return WIFSIGNALED(status) ? QStringLiteral("signal %1").arg(WTERMSIG(status))
                               : QStringLiteral("exit %1").arg(WEXITSTATUS(status));
}

} // namespace

class tst_ShellStartup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void loginMode_data();
    void loginMode();
    void handedOverRequestTakesFirstArgumentsPlace_data();
    void handedOverRequestTakesFirstArgumentsPlace();
    void compareVersion_data();
    void compareVersion();
    void updaterStartsOnlyWhenDue_data();
    void updaterStartsOnlyWhenDue();
    void failedUpdaterStartWritesNothing();
    void proxyFileImportedOnce_data();
    void proxyFileImportedOnce();
    void newerVersionIsAskedAbout_data();
    void newerVersionIsAskedAbout();
    void encodedObjectsReadAsMissing();
    void goneConsoleLeavesTheShellRunning();

private:
    void WriteUpdater();
    void WriteUpdateConfig(const QVariant &lastTime, const QVariant &frequency);
    QString UpdaterRecord() const;

    // One folder serves all tests, so files left by one are visible to the next; the helpers and
    // tests remove those that would matter.
    QTemporaryDir m_app;
};

void tst_ShellStartup::initTestCase()
{
    QVERIFY(m_app.isValid());
    // The redirections come before the tests touch settings, so that what they store lands in the
    // temporary folder.
    Zentrova::network::config::OverrideAppDirPath(m_app.path());
    Zentrova::database::DatabaseManage::Instance()->SetRootDir(m_app.path());
    qputenv("ZV_SECRET_KEY_FILE", QFile::encodeName(m_app.filePath(QStringLiteral("secret.key"))));
}

void tst_ShellStartup::cleanupTestCase()
{
    // Ends the override while the folder still exists; m_app deletes it later, when the test
    // object is destroyed.
    Zentrova::network::config::OverrideAppDirPath(QString());
}

void tst_ShellStartup::loginMode_data()
{
    QTest::addColumn<QList<QByteArray>>("arguments");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("parameter");
    const QByteArray prog("zvexec");
    // The mode is 0 for a login request, 1 for a logout and 2 for whatever is recognised as
    // neither, including no argument at all.
    QTest::newRow("none") << QList<QByteArray>{prog} << 2 << QByteArray();
    QTest::newRow("logout") << QList<QByteArray>{prog, "logout"} << 1 << QByteArray();
    // The verb is case-sensitive: in capitals it falls through to mode 2.
    QTest::newRow("LOGOUT") << QList<QByteArray>{prog, "LOGOUT"} << 2 << QByteArray();
    QTest::newRow("hand-over") << QList<QByteArray>{prog, "x://login?param=abc"} << 0 << QByteArray("abc");
    QTest::newRow("no colon") << QList<QByteArray>{prog, "login?param=abc"} << 0 << QByteArray("abc");
    QTest::newRow("slashes removed") << QList<QByteArray>{prog, "x:/lo/gin?param=abc"} << 0 << QByteArray("abc");
    // The text abc has three characters, fewer than the six of param=, so the request still counts
    // as a login but with an empty parameter.
    QTest::newRow("short parameter") << QList<QByteArray>{prog, "x://login?abc"} << 0 << QByteArray();
    // A second question mark splits the text into three parts, and the request is then not taken
    // as a login at all.
    QTest::newRow("three parts") << QList<QByteArray>{prog, "x://login?a?b"} << 2 << QByteArray();
    QTest::newRow("other verb") << QList<QByteArray>{prog, "x://logon?param=abc"} << 2 << QByteArray();
}

void tst_ShellStartup::loginMode()
{
    QFETCH(QList<QByteArray>, arguments);
    QFETCH(int, mode);
    QFETCH(QByteArray, parameter);
    // Starts with a leftover value so that rows expecting an empty parameter show that
    // LoginModeOf() clears it.
    QByteArray got("stale");
    QCOMPARE(int(LoginModeOf(arguments, got)), mode);
    QCOMPARE(got, parameter);
}

void tst_ShellStartup::handedOverRequestTakesFirstArgumentsPlace_data()
{
    QTest::addColumn<QList<QByteArray>>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QList<QByteArray>>("read");
    const QByteArray prog("zvexec");
    const QByteArray option = Zentrova::handover::HandOverPipe::Option();
    const QByteArray request("x://login?param=abc");
    // The request replaces the option in its place, and the argument after it stays where it was.
    QTest::newRow("from the launcher") << QList<QByteArray>{prog, option, "x"} << request
                                       << QList<QByteArray>{prog, request, "x"};
    // One byte above the limit gives an empty argument, not a shortened request, and the option
    // itself is gone from the list.
    QTest::newRow("too large to be one")
        << QList<QByteArray>{prog, option} << QByteArray(Zentrova::handover::HandOverPipe::kMaxSize + 1, 'a')
        << QList<QByteArray>{prog, QByteArray()};
    QTest::newRow("on the command line") << QList<QByteArray>{prog, request} << QByteArray("ignored")
                                         << QList<QByteArray>{prog, request};
    // The option has an effect in first place only; after another argument it stays in the list
    // and the input is not used.
    QTest::newRow("option not first") << QList<QByteArray>{prog, "logout", option} << request
                                      << QList<QByteArray>{prog, "logout", option};
}

// The launcher's request arrives on input and is then read as if it stood
// first on the command line.
void tst_ShellStartup::handedOverRequestTakesFirstArgumentsPlace()
{
    QFETCH(QList<QByteArray>, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QList<QByteArray>, read);
    int ends[2];
    QCOMPARE(::pipe(ends), 0);
    // Nobody reads yet, so the whole input has to fit into the pipe's buffer, including the row of
    // kMaxSize + 1 bytes; a larger one would block here.
    QCOMPARE(::write(ends[1], input.constData(), size_t(input.size())), ssize_t(input.size()));
    ::close(ends[1]);
    // The write end is closed by now, so the reader meets the end of the input instead of waiting
    // for more.
    QCOMPARE(WithHandedOverRequest(arguments, ends[0]), read);
    ::close(ends[0]);
}

void tst_ShellStartup::compareVersion_data()
{
    QTest::addColumn<QString>("running");
    QTest::addColumn<QString>("other");
    QTest::addColumn<int>("result");
    // Parts compare as numbers: 9 is less than 10, although as text 4.9.9 would sort after 4.10.0.
    QTest::newRow("numeric parts") << "4.9.9" << "4.10.0" << -1;
    QTest::newRow("fourth part ignored") << "4.2.1.0" << "4.2.1.9" << 0;
    // The missing third part makes no difference, so 4.2 counts as equal to 4.2.1 and not as
    // older.
    QTest::newRow("shorter text") << "4.2" << "4.2.1" << 0;
    // An empty version is lower than a filled one on either side: an unknown running version is
    // outdated, an empty offer never newer.
    QTest::newRow("empty running") << "" << "4.2.1.0" << -1;
    QTest::newRow("empty offered") << "4.2.1.0" << "" << 1;
    QTest::newRow("higher") << "5.0.0" << "4.99.99" << 1;
    QTest::newRow("equal") << "4.2.1" << "4.2.1" << 0;
}

void tst_ShellStartup::compareVersion()
{
    QFETCH(QString, running);
    QFETCH(QString, other);
    QFETCH(int, result);
    QCOMPARE(CompareVersion(running, other), result);
}

void tst_ShellStartup::WriteUpdater()
{
    const QString path = m_app.filePath(QStringLiteral("updater"));
    QFile script(path);
    // A failing QVERIFY in a helper returns from the helper alone; the calling test goes on,
    // although it is already marked as failed.
    QVERIFY(script.open(QIODevice::WriteOnly));
    // The script finds its folder through its own path, so the record lands beside it whatever the
    // working directory is.
    script.write("#!/bin/sh\necho \"$@\" > \"$(dirname \"$0\")/updater.args\"\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void tst_ShellStartup::WriteUpdateConfig(const QVariant &lastTime, const QVariant &frequency)
{
    // Both files go first, so that neither an old time nor the record of an earlier start can
    // decide the next case.
    QFile::remove(GetUpdateConfigPath());
    QFile::remove(m_app.filePath(QStringLiteral("updater.args")));
    QSettings config(GetUpdateConfigPath(), QSettings::IniFormat);
    // An invalid QVariant leaves the key out altogether, which is how the tables express a value
    // that was never written.
    if (lastTime.isValid())
        config.setValue(QStringLiteral("UpdateInfo/LastTime"), lastTime);
    if (frequency.isValid())
        config.setValue(QStringLiteral("UpdateInfo/Frequency"), frequency);
}

QString tst_ShellStartup::UpdaterRecord() const
{
    // The stand-in creates the file before it writes into it.
    QFile record(m_app.filePath(QStringLiteral("updater.args")));
    // Waits up to 250 times 20 ms, or 5 seconds. The size is 0 both while the file is missing and
    // while it is still empty, so one condition covers both.
    for (int i = 0; i < 250 && record.size() == 0; ++i)
        QTest::qWait(20);
    return record.open(QIODevice::ReadOnly) ? QString::fromUtf8(record.readAll()).trimmed() : QString();
}

void tst_ShellStartup::updaterStartsOnlyWhenDue_data()
{
    QTest::addColumn<QVariant>("lastTime");
    QTest::addColumn<QVariant>("frequency");
    QTest::addColumn<bool>("started");
    const QDateTime now = QDateTime::currentDateTime();
    QTest::newRow("never run") << QVariant() << QVariant() << true;
    // With a frequency of one day, two days is due and one hour is not; a frequency of 0 makes the
    // hour due as well. A time in the future is not due even then, and unreadable values count
    // like missing ones.
    QTest::newRow("two days ago, daily") << QVariant(now.addDays(-2).toString(Qt::ISODate)) << QVariant(1) << true;
    QTest::newRow("an hour ago, daily") << QVariant(now.addSecs(-3600).toString(Qt::ISODate)) << QVariant(1) << false;
    QTest::newRow("an hour ago, every start") << QVariant(now.addSecs(-3600).toString(Qt::ISODate)) << QVariant(0) << true;
    QTest::newRow("in the future") << QVariant(now.addDays(3).toString(Qt::ISODate)) << QVariant(0) << false;
    QTest::newRow("unreadable values") << QVariant("soon") << QVariant("often") << true;
}

void tst_ShellStartup::updaterStartsOnlyWhenDue()
{
    QFETCH(QVariant, lastTime);
    QFETCH(QVariant, frequency);
    QFETCH(bool, started);
    WriteUpdater();
    WriteUpdateConfig(lastTime, frequency);
    // One second is taken off because the stored time may hold whole seconds only: a start at
    // 12:00:00.7 saved as 12:00:00 would otherwise seem earlier than this mark.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);

    CheckUpdate([] { QFAIL("no newer version is offered"); });

    // Opened after CheckUpdate() so that it reads the state left behind by the call.
    const QSettings config(GetUpdateConfigPath(), QSettings::IniFormat);
    const QDateTime written = config.value(QStringLiteral("UpdateInfo/LastTime")).toDateTime();
    if (started) {
        QCOMPARE(UpdaterRecord(), QStringLiteral("-m hidden"));
        QVERIFY(written >= before);
    } else {
        // Something that must not happen cannot be waited for, so an updater started by mistake
        // gets 200 ms to leave its record.
        QTest::qWait(200);
        QVERIFY(!QFile::exists(m_app.filePath(QStringLiteral("updater.args"))));
        QCOMPARE(config.value(QStringLiteral("UpdateInfo/LastTime")), lastTime);
    }
}

void tst_ShellStartup::failedUpdaterStartWritesNothing()
{
    // Earlier cases leave their script in the shared folder; without it the start has to fail.
    QFile::remove(m_app.filePath(QStringLiteral("updater")));
    WriteUpdateConfig(QVariant(), QVariant());
    CheckUpdate([] { QFAIL("no newer version is offered"); });
    const QSettings config(GetUpdateConfigPath(), QSettings::IniFormat);
    // The time is written for a successful start only. With the key still missing, the next start
    // of the shell counts as never run and tries again.
    QVERIFY(!config.contains(QStringLiteral("UpdateInfo/LastTime")));
}

void tst_ShellStartup::proxyFileImportedOnce_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("expected");
    QTest::newRow("http") << "HttpProxy" << int(CAppSettings::PROXY_HTTP);
    // Letter case and surrounding blanks do not matter when the type is read.
    QTest::newRow("socks5 with blanks") << "  socks5proxy " << int(CAppSettings::PROXY_SOCKS5);
    // An unknown type is imported as no proxy, while address, port and credentials are still taken
    // over, as the common checks for all rows show.
    QTest::newRow("ftp") << "ftp" << int(CAppSettings::PROXY_NONE);
}

void tst_ShellStartup::proxyFileImportedOnce()
{
    QFETCH(QString, type);
    QFETCH(int, expected);
    const QString path = Zentrova::network::config::GetNetworkProxyIniPath();
    {
        // The scope ends before the import because QSettings writes its pending values to disk
        // when it is destroyed.
        QSettings file(path, QSettings::IniFormat);
        file.setValue(QStringLiteral("Proxy/Type"), type);
        file.setValue(QStringLiteral("Proxy/ServerAddress"), QStringLiteral("10.1.2.3"));
        file.setValue(QStringLiteral("Proxy/Port"), QStringLiteral("8080"));
        file.setValue(QStringLiteral("Proxy/UserName"), QStringLiteral("店主"));
        file.setValue(QStringLiteral("Proxy/Password"), QStringLiteral("p@ss"));
    }

    ImportNetworkProxy();

    // Removing the file is what makes the import happen once; a file that stayed would overwrite
    // later changes at the next start.
    QVERIFY(!QFile::exists(path));
    CAppSettings &settings = CAppSettings::Instance();
    QCOMPARE(int(settings.GetProxyType()), expected);
    QCOMPARE(settings.GetProxyServerAddress(), QStringLiteral("10.1.2.3"));
    QCOMPARE(settings.GetProxyServerPort(), QStringLiteral("8080"));
    QCOMPARE(settings.GetProxyUserName(), QStringLiteral("店主"));
    QCOMPARE(settings.GetProxyPassword(), QStringLiteral("p@ss"));

    // A second start without the file keeps what was imported.
    settings.SetProxyServerAddress(QStringLiteral("kept"));
    ImportNetworkProxy();
    QCOMPARE(settings.GetProxyServerAddress(), QStringLiteral("kept"));
}

void tst_ShellStartup::newerVersionIsAskedAbout_data()
{
    QTest::addColumn<QString>("offered");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<int>("questions");
    // The question needs two things: an offered version above the running one, as 99.0.0 is meant
    // to be, and an install result that is not true.
    QTest::newRow("newer") << "99.0.0" << false << 1;
    QTest::newRow("newer, already installed") << "99.0.0" << true << 0;
    QTest::newRow("older") << "0.9.0" << false << 0;
    QTest::newRow("none") << "" << false << 0;
}

void tst_ShellStartup::newerVersionIsAskedAbout()
{
    QFETCH(QString, offered);
    QFETCH(bool, installed);
    QFETCH(int, questions);
    // Not due, so only the question can happen.
    WriteUpdateConfig(QDateTime::currentDateTime().addDays(3).toString(Qt::ISODate), 1);
    const QString installPath = m_app.filePath(QStringLiteral("settings.ini"));
    {
        // As in the proxy import, the scope makes QSettings write the file before CheckUpdate()
        // reads it.
        QSettings install(installPath, QSettings::IniFormat);
        install.setValue(QStringLiteral("APPLICATION/NewVersion"), offered);
        install.setValue(QStringLiteral("APPLICATION/InstallResult"), installed);
    }
    int asked = 0;
    CheckUpdate([&asked] { ++asked; });
    // Removed before the comparison, since a failure there returns at once and the leftover offer
    // would trigger the question in later tests.
    QFile::remove(installPath);
    QCOMPARE(asked, questions);
}

// Both files may come from outside: an encoded object in them reads as a
// missing value instead of being decoded.
void tst_ShellStartup::encodedObjectsReadAsMissing()
{
    // The doubled backslashes put the escapes into the file as text, in the notation QSettings
    // uses for a serialized QVariant.
    const QByteArray hugeList("@Variant(\\0\\0\\0\\t(1 2 3 4)");
    WriteUpdater();
    WriteUpdateConfig(QVariant(), QVariant());
    QFile config(GetUpdateConfigPath());
    // The file is written as plain bytes because QSettings::setValue() would escape a string
    // beginning with an at sign and so store ordinary text.
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.write("[UpdateInfo]\nLastTime=" + hugeList + "\nFrequency=" + hugeList + "\n");
    config.close();
    QFile install(m_app.filePath(QStringLiteral("settings.ini")));
    QVERIFY(install.open(QIODevice::WriteOnly));
    install.write("[APPLICATION]\nNewVersion=" + hugeList + "\nInstallResult=" + hugeList + "\n");
    install.close();

    CheckUpdate([] { QFAIL("no newer version is offered"); });

    QFile::remove(install.fileName());
    // With both values read as missing, the updater counts as never run and is started.
    QCOMPARE(UpdaterRecord(), QStringLiteral("-m hidden"));
    QVERIFY(config.open(QIODevice::ReadOnly));
    // Starting the updater rewrote the config, and neither encoded value may have been carried
    // over into the new content.
    QVERIFY(!config.readAll().contains("@Variant"));
}

// A shell started by another (a logout, a restart) keeps the console it was
// given, which may be gone. Its first start in a fresh folder logs the
// take-over at error level before any connection is made; the shell still
// reaches its login window, where it answers its local channel.
void tst_ShellStartup::goneConsoleLeavesTheShellRunning()
{
    Zentrova::test::ShellAppCopy copy;
    QVERIFY(copy.Create());
    QProcessEnvironment environment = copy.ShellEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    // The logout argument imitates a shell started by another one, as LoginModeOf() tells the two
    // apart by it.
    const pid_t shell = StartWithClosedOutput(copy.ShellProgram(), {QStringLiteral("logout")}, environment);
    QVERIFY(shell > 0);
    const QString socket = copy.ShellSocket(shell);
    int status = 0;
    bool gone = false;
    // waitpid() reports an ended child once and fails afterwards, so gone remembers the result and
    // the lambda can be called again without losing it.
    const auto ended = [&] { return gone = gone || ::waitpid(shell, &status, WNOHANG) == shell; };
    // Each round first looks whether the shell has ended, so a crash stops the wait early.
    // Otherwise it sends quit until the answer is ok, which also covers the time before the
    // channel exists.
    QVERIFY(QTest::qWaitFor(
        [&] { return ended() || Zentrova::shell::ShellLocalClient::SendCommand(socket, "quit", 5000) == "ok"; },
        Zentrova::test::kProgramStartMs));
    QVERIFY2(!gone, qPrintable(QStringLiteral("ended before its login window: ") + ExitOf(status)));
    // An accepted quit is just the start of the shutdown; the process still has to end by itself
    // within the limit.
    QVERIFY(QTest::qWaitFor(ended, Zentrova::test::kProgramStartMs));
    QVERIFY2(WIFEXITED(status) && WEXITSTATUS(status) == 0, qPrintable(ExitOf(status)));
    QFile log(copy.AppPath(QStringLiteral("log/main.log")));
    QVERIFY(log.open(QIODevice::ReadOnly));
    // The error line shows that the shell really logged at that level during this run. Without it,
    // surviving the closed output would prove little.
    QVERIFY(log.readAll().contains(" ERROR main "));
}

// No widgets are created in this process, so it runs without a GUI application; the launched shell
// has its own and uses the offscreen platform.
QTEST_GUILESS_MAIN(tst_ShellStartup)
#include "tst_ShellStartup.moc"
