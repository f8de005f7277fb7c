#include "support/HandOverParam.h"
#include "support/TestPaths.h"

#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

namespace {

const QString kShopName = QStringLiteral("橙岭小店");
const int kStartTimeoutMs = 30000;

QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The geometry of the top-level window with this title that zvexec shows on
// the X display, as xwininfo reports it; empty when there is none.
QRect ShellWindowGeometry(const QString &title)
{
    QProcess xwininfo;
    xwininfo.start(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-children")});
    if (!xwininfo.waitForFinished(10000))
        return QRect();
    const QString listing = QString::fromUtf8(xwininfo.readAllStandardOutput());
    const QRegularExpression line(QStringLiteral("\"%1\": \\(\"zvexec\" [^)]*\\)\\s+(\\d+)x(\\d+)\\+(-?\\d+)\\+(-?\\d+)")
                                      .arg(QRegularExpression::escape(title)));
    const QRegularExpressionMatch match = line.match(listing);
    if (!match.hasMatch())
        return QRect();
    return QRect(match.captured(3).toInt(), match.captured(4).toInt(), match.captured(1).toInt(),
                 match.captured(2).toInt());
}

int DistinctColours(const QImage &image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4)
            colours.insert(image.pixel(x, y));
    return colours.size();
}

} // namespace

// The shell program against the sandbox, each in a copy of the application
// folder, on the test's X display.
class tst_ShellEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void handOverReachesMainWindow();
    void crashLeavesReport();
    void handOverWithoutAccountEndsShell();

private:
    void StartShell(QProcess &shell, const QByteArray &argument);
    QString MainLog() const;

    QTemporaryDir m_root;
    QString m_appDir;
    QProcess m_sandbox;
    QByteArray m_handOver;
    QProcess m_shell;
};

void tst_ShellEndToEnd::initTestCase()
{
    QVERIFY(m_root.isValid());
    m_appDir = m_root.filePath(QStringLiteral("app"));
    QCOMPARE(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), Zentrova::test::AppDir(), m_appDir}), 0);
    QVERIFY(QFile::exists(m_appDir + QStringLiteral("/zvexec")));
    QVERIFY(QDir().mkpath(m_root.filePath(QStringLiteral("runtime"))));
    QFile::setPermissions(m_root.filePath(QStringLiteral("runtime")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    m_sandbox.start(Zentrova::test::ToolDir() + QStringLiteral("/sandbox"), {QStringLiteral("--app"), m_appDir});
    QByteArray description;
    QTRY_VERIFY_WITH_TIMEOUT((description += m_sandbox.readAllStandardOutput()).contains("\nready\n"), kStartTimeoutMs);
    const QRegularExpressionMatch handOver =
        QRegularExpression(QStringLiteral("^hand-over: (x://login\\?param=\\S+)$"), QRegularExpression::MultilineOption)
            .match(QString::fromUtf8(description));
    QVERIFY2(handOver.hasMatch(), description.constData());
    m_handOver = handOver.captured(1).toLatin1();
    QVERIFY(ReadFile(m_appDir + QStringLiteral("/config/network.ini")).contains("127.0.0.1"));
}

void tst_ShellEndToEnd::cleanupTestCase()
{
    for (QProcess *process : {&m_shell, &m_sandbox}) {
        process->kill();
        process->waitForFinished(5000);
    }
}

void tst_ShellEndToEnd::StartShell(QProcess &shell, const QByteArray &argument)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_root.filePath(QStringLiteral("runtime")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_root.filePath(QStringLiteral("home-config")));
    environment.insert(QStringLiteral("ZV_SECRET_KEY_FILE"), m_root.filePath(QStringLiteral("secret.key")));
    shell.setProcessEnvironment(environment);
    shell.setWorkingDirectory(m_root.path());
    shell.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    shell.start(m_appDir + QStringLiteral("/zvexec"), {QString::fromLatin1(argument)});
    QVERIFY(shell.waitForStarted());
}

QString tst_ShellEndToEnd::MainLog() const
{
    return QString::fromUtf8(ReadFile(m_appDir + QStringLiteral("/log/main.log")));
}

void tst_ShellEndToEnd::handOverReachesMainWindow()
{
    StartShell(m_shell, m_handOver);
    QTRY_VERIFY_WITH_TIMEOUT(MainLog().contains(QStringLiteral("main frame ready: ") + kShopName), kStartTimeoutMs);
    QVERIFY(MainLog().contains(QStringLiteral("zentrova_demo login ok")));
    QVERIFY(!MainLog().contains(QStringLiteral("demo1234")));

    QRect window;
    QTRY_VERIFY_WITH_TIMEOUT(!(window = ShellWindowGeometry(kShopName)).isEmpty(), 10000);
    QVERIFY(QGuiApplication::primaryScreen()->geometry().contains(window));
    QTest::qWait(500);
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    QVERIFY(shot.save(QStringLiteral("/tmp/zv-shell-main.png")));
    QVERIFY2(DistinctColours(shot.copy(window)) > 2, "the main window shows nothing");

    // The logged-in merchant's configuration was set up before the window.
    QVERIFY(QFile::exists(m_appDir + QStringLiteral("/users/zentrova_demo/userconfig.db")));
    QCOMPARE(m_shell.state(), QProcess::Running);
}

void tst_ShellEndToEnd::crashLeavesReport()
{
    QCOMPARE(m_shell.state(), QProcess::Running);
    const qint64 pid = m_shell.processId();
    QCOMPARE(::kill(pid_t(pid), SIGSEGV), 0);
    QVERIFY(m_shell.waitForFinished(15000));
    QCOMPARE(m_shell.exitStatus(), QProcess::CrashExit);

    const QStringList reports = QDir(m_appDir + QStringLiteral("/dump"))
                                    .entryList({QStringLiteral("crash-*-%1.txt").arg(pid)}, QDir::Files);
    QCOMPARE(reports.size(), 1);
    const QByteArray report = ReadFile(m_appDir + QStringLiteral("/dump/") + reports.first());
    QVERIFY(report.contains("signal: 11 (SIGSEGV)"));
    QVERIFY2(report.contains("main"), report.constData());
}

void tst_ShellEndToEnd::handOverWithoutAccountEndsShell()
{
    // A parameter without the name's separator ends the shell before any
    // login; the process leaves with 0 and shows no main window.
    const QByteArray broken = "x://login?param=" + Zentrova::test::SealHandOverText(QStringLiteral("zentrova_demo"));
    const int linesBefore = MainLog().count(QStringLiteral("main frame ready"));
    QProcess shell;
    StartShell(shell, broken);
    QVERIFY(shell.waitForFinished(kStartTimeoutMs));
    QCOMPARE(shell.exitStatus(), QProcess::NormalExit);
    QCOMPARE(shell.exitCode(), 0);
    QCOMPARE(MainLog().count(QStringLiteral("main frame ready")), linesBefore);
}

QTEST_MAIN(tst_ShellEndToEnd)
#include "tst_ShellEndToEnd.moc"
