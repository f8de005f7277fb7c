#include "launcher/CButtonEx.h"
#include "launcher/CProxyApp.h"
#include "launcher/CProxyDlg.h"
#include "launcher/InstallState.h"
#include "launcher/LauncherFont.h"
#include "launcher/UpdaterProcess.h"
#include "support/TestPaths.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using Zentrova::launcher::CButtonEx;
using Zentrova::launcher::CProxyApp;
using Zentrova::launcher::CProxyDlg;
using Zentrova::launcher::InstallState;
using Zentrova::launcher::UpdaterProcess;

namespace {

const QString kShellRecord = QStringLiteral("zvexec.args");
// How long a launcher program may take to end: generous, since a sanitized
// build on a busy machine takes seconds just to start.
const int kProgramEndMs = 30000;

// A launcher folder: a copy of the updater and a stand-in shell that records
// its arguments, NUL-terminated, into zvexec.args beside itself, and a login
// request handed over on its input into zvexec.input.
class LauncherFolder
{
public:
    LauncherFolder()
    {
        QFile::copy(QDir(Zentrova::test::AppDir()).filePath(QStringLiteral("updater")), Path(QStringLiteral("updater")));
        WriteFile(QStringLiteral("zvexec"),
                  "#!/bin/sh\n"
                  "dir=$(dirname \"$0\")\n"
                  "if [ \"$1\" = --hand-over-stdin ]; then cat > \"$dir/zvexec.input\"; fi\n"
                  ": > \"$dir/zvexec.tmp\"\n"
                  "for a in \"$@\"; do printf '%s\\0' \"$a\" >> \"$dir/zvexec.tmp\"; done\n"
                  "mv \"$dir/zvexec.tmp\" \"$dir/zvexec.args\"\n");
        QFile::setPermissions(Path(QStringLiteral("zvexec")), QFile::ReadOwner | QFile::ExeOwner);
    }

    bool IsValid() const { return m_dir.isValid() && QFile::exists(Path(QStringLiteral("updater"))); }
    QString Dir() const { return m_dir.path(); }
    QString Path(const QString &name) const { return m_dir.filePath(name); }

    void WriteFile(const QString &name, const QByteArray &content) const
    {
        QFile file(Path(name));
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(content);
    }

    void WriteInstallState(const QByteArray &status, const QByteArray &handle) const
    {
        WriteFile(QStringLiteral("settings.ini"), "[INSTALL]\nStatus=" + status + "\nHandle=" + handle + "\n");
    }

    bool ShellStarted() const { return QFile::exists(Path(kShellRecord)); }

    QByteArray ShellInput() const
    {
        QFile file(Path(QStringLiteral("zvexec.input")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no input>");
    }

    QStringList ShellArguments() const
    {
        QFile file(Path(kShellRecord));
        if (!file.open(QIODevice::ReadOnly))
            return {QStringLiteral("<no record>")};
        QByteArray data = file.readAll();
        QStringList arguments;
        if (data.isEmpty())
            return arguments;
        data.chop(1);
        for (const QByteArray &argument : data.split('\0'))
            arguments << QString::fromUtf8(argument);
        return arguments;
    }

    // Starts this folder's updater; it records its own install state.
    bool StartUpdater(QProcess &process, int workMs) const
    {
        process.start(Path(QStringLiteral("updater")),
                      {QStringLiteral("-m"), QStringLiteral("hidden"), QStringLiteral("-d"), QString::number(workMs)});
        if (!process.waitForStarted())
            return false;
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 5000) {
            const InstallState state = InstallState::Read(Path(QStringLiteral("settings.ini")));
            if (state.IsInstalling() && state.ProcessId() == process.processId())
                return true;
            QTest::qWait(10);
        }
        return false;
    }

private:
    QTemporaryDir m_dir;
};

// Rejects the wait dialog as soon as it shows; tells whether it showed.
class DialogWatch : public QObject
{
public:
    explicit DialogWatch(bool cancel)
        : m_cancel(cancel)
    {
        m_timer.setInterval(20);
        connect(&m_timer, &QTimer::timeout, this, [this] { Look(); });
        m_timer.start();
    }

    bool Shown() const { return m_shown; }

private:
    void Look()
    {
        auto *dialog = qobject_cast<CProxyDlg *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        m_shown = true;
        if (m_cancel)
            QTest::mouseClick(dialog->CancelButton(), Qt::LeftButton);
    }

    QTimer m_timer;
    bool m_cancel;
    bool m_shown = false;
};

} // namespace

class tst_Launcher : public QObject
{
    Q_OBJECT

private slots:
    void readsInstallState_data();
    void readsInstallState();
    void missingSettingsReadAsInstalled();
    void recognisesOnlyThisFoldersUpdater();
    void startsShellAtOnce_data();
    void startsShellAtOnce();
    void waitsForUpdaterThenStartsShell();
    void cancelStartsNothing();
    void programPassesItsArgumentsOn_data();
    void programPassesItsArgumentsOn();
    void programWaitsForRunningUpdater();
    void buttonFollowsTheMouse();
    void waitTextFitsTheDialog();
};

void tst_Launcher::readsInstallState_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("installing");
    QTest::addColumn<qint64>("pid");

    QTest::newRow("installing") << QByteArray("[INSTALL]\nStatus=Installing\nHandle=1234\n") << true << qint64(1234);
    QTest::newRow("upper case") << QByteArray("[INSTALL]\nStatus=INSTALLING\nHandle=77\n") << true << qint64(77);
    QTest::newRow("installed") << QByteArray("[INSTALL]\nStatus=Installed\nHandle=1234\n") << false << qint64(1234);
    QTest::newRow("empty status") << QByteArray("[INSTALL]\nStatus=\n") << false << qint64(0);
    QTest::newRow("other text") << QByteArray("[INSTALL]\nStatus=installing now\n") << false << qint64(0);
    QTest::newRow("no section") << QByteArray("[APPLICATION]\nStatus=Installing\nHandle=5\n") << false << qint64(0);
    QTest::newRow("digits then text") << QByteArray("[INSTALL]\nStatus=installing\nHandle=42abc\n") << true << qint64(42);
    QTest::newRow("not a number") << QByteArray("[INSTALL]\nStatus=installing\nHandle=abc\n") << true << qint64(0);
    QTest::newRow("signed") << QByteArray("[INSTALL]\nStatus=installing\nHandle=-7\n") << true << qint64(-7);
    QTest::newRow("encoded object") << QByteArray("[INSTALL]\nStatus=@Variant(\\0\\0\\0\\t(1 2 3 4)\nHandle=5\n")
                                    << false << qint64(5);
}

void tst_Launcher::readsInstallState()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, installing);
    QFETCH(qint64, pid);

    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("settings.ini")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    const InstallState state = InstallState::Read(file.fileName());
    QCOMPARE(state.IsInstalling(), installing);
    QCOMPARE(state.ProcessId(), pid);
}

void tst_Launcher::missingSettingsReadAsInstalled()
{
    QTemporaryDir dir;
    const InstallState state = InstallState::Read(dir.filePath(QStringLiteral("settings.ini")));
    QCOMPARE(state.Status(), QStringLiteral("Installed"));
    QCOMPARE(state.ProcessId(), qint64(0));
}

void tst_Launcher::recognisesOnlyThisFoldersUpdater()
{
    LauncherFolder here;
    LauncherFolder elsewhere;
    QVERIFY(here.IsValid() && elsewhere.IsValid());
    QProcess updater;
    QVERIFY(here.StartUpdater(updater, 3000));
    QProcess other;
    other.start(QStringLiteral("sleep"), {QStringLiteral("5")});
    QVERIFY(other.waitForStarted());

    UpdaterProcess process;
    QVERIFY(process.Open(updater.processId()));
    QVERIFY(process.IsUpdater(here.Path(QStringLiteral("updater"))));
    QVERIFY(!process.IsUpdater(elsewhere.Path(QStringLiteral("updater"))));
    QVERIFY(process.Open(other.processId()));
    QVERIFY(!process.IsUpdater(here.Path(QStringLiteral("updater"))));
    QVERIFY(!process.Open(0));
    QVERIFY(!process.Open(-1));
    QVERIFY(!process.Open(qint64(1) << 40));

    other.kill();
    other.waitForFinished();
    QVERIFY(!process.Open(other.processId()));
    updater.kill();
    updater.waitForFinished();
}

void tst_Launcher::startsShellAtOnce_data()
{
    QTest::addColumn<QString>("handleKind");
    QTest::addColumn<QByteArray>("status");

    QTest::newRow("installed") << QStringLiteral("updater") << QByteArray("Installed");
    QTest::newRow("empty status") << QStringLiteral("updater") << QByteArray("");
    QTest::newRow("handle not a number") << QStringLiteral("garbage") << QByteArray("installing");
    QTest::newRow("another program") << QStringLiteral("other") << QByteArray("Installing");
    QTest::newRow("updater of another folder") << QStringLiteral("foreign") << QByteArray("Installing");
}

// None of these states shows the wait; the shell starts with the arguments.
void tst_Launcher::startsShellAtOnce()
{
    QFETCH(QString, handleKind);
    QFETCH(QByteArray, status);

    LauncherFolder folder;
    LauncherFolder foreign;
    QVERIFY(folder.IsValid() && foreign.IsValid());
    QProcess running;
    if (handleKind == QLatin1String("updater")) {
        QVERIFY(folder.StartUpdater(running, 3000));
    } else if (handleKind == QLatin1String("foreign")) {
        QVERIFY(foreign.StartUpdater(running, 3000));
    } else {
        running.start(QStringLiteral("sleep"), {QStringLiteral("5")});
        QVERIFY(running.waitForStarted());
    }
    const QByteArray handle =
        handleKind == QLatin1String("garbage") ? QByteArray("none") : QByteArray::number(running.processId());
    folder.WriteInstallState(status, handle);

    DialogWatch watch(true);
    CProxyApp proxy(folder.Dir(), {QStringLiteral("logout")});
    QVERIFY(proxy.InitInstance());
    QVERIFY(!watch.Shown());
    QTRY_VERIFY(folder.ShellStarted());
    QCOMPARE(folder.ShellArguments(), QStringList{QStringLiteral("logout")});
    running.kill();
    running.waitForFinished();
}

void tst_Launcher::waitsForUpdaterThenStartsShell()
{
    LauncherFolder folder;
    QVERIFY(folder.IsValid());
    QProcess updater;
    QVERIFY(folder.StartUpdater(updater, 3000));

    bool startedTooEarly = true;
    bool dialogShown = false;
    QTimer::singleShot(200, [&] {
        startedTooEarly = folder.ShellStarted();
        dialogShown = qobject_cast<CProxyDlg *>(QApplication::activeModalWidget()) != nullptr;
    });
    CProxyApp proxy(folder.Dir(), {QStringLiteral("x://login?param=abc")});
    QVERIFY(proxy.InitInstance());
    QVERIFY(dialogShown);
    QVERIFY(!startedTooEarly);
    QCOMPARE(InstallState::Read(folder.Path(QStringLiteral("settings.ini"))).Status(), QStringLiteral("Installed"));
    QTRY_VERIFY(folder.ShellStarted());
    QCOMPARE(folder.ShellArguments(), QStringList{QStringLiteral("--hand-over-stdin")});
    QCOMPARE(folder.ShellInput(), QByteArray("x://login?param=abc"));
}

void tst_Launcher::cancelStartsNothing()
{
    LauncherFolder folder;
    QVERIFY(folder.IsValid());
    QProcess updater;
    QVERIFY(folder.StartUpdater(updater, 5000));

    DialogWatch watch(true);
    CProxyApp proxy(folder.Dir(), {});
    QVERIFY(!proxy.InitInstance());
    QVERIFY(watch.Shown());
    QTest::qWait(300);
    QVERIFY(!folder.ShellStarted());
    QCOMPARE(updater.state(), QProcess::Running);
    updater.kill();
    updater.waitForFinished();
}

// A login request goes through the shell's input, never on its command line.
void tst_Launcher::programPassesItsArgumentsOn_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("shellArguments");
    QTest::addColumn<QByteArray>("input");

    const QString option = QStringLiteral("--hand-over-stdin");
    const QByteArray none("<no input>");
    QTest::newRow("none") << QStringList() << QStringList() << none;
    QTest::newRow("logout") << QStringList{QStringLiteral("logout")} << QStringList{QStringLiteral("logout")} << none;
    QTest::newRow("login request, blanks and Chinese")
        << QStringList{QStringLiteral("x://login?param=a b"), QStringLiteral("橙岭"), QString()}
        << QStringList{option, QStringLiteral("橙岭"), QString()} << QByteArray("x://login?param=a b");
    QTest::newRow("options Qt knows")
        << QStringList{QStringLiteral("-reverse"), QStringLiteral("-style"), QStringLiteral("fusion")}
        << QStringList{QStringLiteral("-reverse"), QStringLiteral("-style"), QStringLiteral("fusion")} << none;
}

void tst_Launcher::programPassesItsArgumentsOn()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, shellArguments);
    QFETCH(QByteArray, input);

    LauncherFolder folder;
    QVERIFY(folder.IsValid());
    QVERIFY(QFile::copy(QDir(Zentrova::test::AppDir()).filePath(QStringLiteral("QxProxy")),
                        folder.Path(QStringLiteral("QxProxy"))));
    QProcess proxy;
    proxy.start(folder.Path(QStringLiteral("QxProxy")), arguments);
    QVERIFY(proxy.waitForFinished(kProgramEndMs));
    QCOMPARE(proxy.exitCode(), 0);
    QTRY_VERIFY(folder.ShellStarted());
    QCOMPARE(folder.ShellArguments(), shellArguments);
    QCOMPARE(folder.ShellInput(), input);
}

void tst_Launcher::programWaitsForRunningUpdater()
{
    LauncherFolder folder;
    QVERIFY(folder.IsValid());
    QVERIFY(QFile::copy(QDir(Zentrova::test::AppDir()).filePath(QStringLiteral("QxProxy")),
                        folder.Path(QStringLiteral("QxProxy"))));
    QProcess updater;
    QVERIFY(folder.StartUpdater(updater, 3000));

    QProcess proxy;
    proxy.start(folder.Path(QStringLiteral("QxProxy")), {QStringLiteral("logout")});
    QVERIFY(proxy.waitForStarted());
    QVERIFY(!proxy.waitForFinished(300));
    QVERIFY(!folder.ShellStarted());
    QVERIFY(updater.waitForFinished(kProgramEndMs));
    QCOMPARE(InstallState::Read(folder.Path(QStringLiteral("settings.ini"))).Status(), QStringLiteral("Installed"));
    QVERIFY(proxy.waitForFinished(kProgramEndMs));
    QTRY_VERIFY(folder.ShellStarted());
    QCOMPARE(folder.ShellArguments(), QStringList{QStringLiteral("logout")});
}

void tst_Launcher::buttonFollowsTheMouse()
{
    CButtonEx button(QStringLiteral("取消启动"));
    button.resize(70, 30);
    button.show();
    QTest::mousePress(&button, Qt::LeftButton);
    QCOMPARE(button.VisualState(), CButtonEx::Normal);
    QTest::mouseRelease(&button, Qt::LeftButton);

    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&button, &enter);
    QCOMPARE(button.VisualState(), CButtonEx::Hot);
    QTest::mousePress(&button, Qt::LeftButton);
    QCOMPARE(button.VisualState(), CButtonEx::Pressed);
    QTest::mouseRelease(&button, Qt::LeftButton);
    QCOMPARE(button.VisualState(), CButtonEx::Hot);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
    QCOMPARE(button.VisualState(), CButtonEx::Normal);
}

void tst_Launcher::waitTextFitsTheDialog()
{
    CProxyDlg dialog;
    const QFontMetrics metrics(Zentrova::launcher::SongFont(14));
    const int textRight = 60 + metrics.horizontalAdvance(QStringLiteral("正在升级到新版本，大概需要10秒钟，请稍后..."));
    QVERIFY2(textRight < dialog.width(), qPrintable(QString::number(textRight)));
    QVERIFY(50 + metrics.height() < dialog.CancelButton()->geometry().top());
    QVERIFY(dialog.rect().contains(dialog.CancelButton()->geometry()));
}

QTEST_MAIN(tst_Launcher)
#include "tst_Launcher.moc"
