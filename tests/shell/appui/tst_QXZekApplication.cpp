/*
 * Tests skin loading inside this process and the complete start-up in a child process. The program
 * has two roles: started normally it runs the tests, started with the child flag it behaves as the
 * shell, prints a JSON report and waits for "quit" on its local socket. All tests share one
 * temporary folder with a copied application tree, which initTestCase() has to prepare first. The
 * start-up test launches the same executable twice to see what is kept between runs.
 */
#include "common/network/config/AppPaths.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/ZLog.h"
#include "shell/appui/QXZekApplication.h"
#include "shell/app/ShellLocalClient.h"
#include "support/EventCounter.h"
#include "support/TestPaths.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLibraryInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QResource>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

using Zentrova::network::config::OverrideAppDirPath;
using Zentrova::shell::ShellLocalClient;

namespace {

// First argument of the child role; the application folder follows as the second.
const char kChildFlag[] = "--init-app-child";

// QFile::copy() refuses to replace an existing file, so an old copy is removed first.
bool CopyFile(const QString &from, const QString &to)
{
    QDir().mkpath(QFileInfo(to).absolutePath());
    QFile::remove(to);
    return QFile::copy(from, to);
}

QString ReadText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The shell's start-up in a process of its own: prints what it set up, then
// runs until its local channel tells it to quit.
int RunInitChild(int argc, char **argv)
{
    QXZekApplication app(argc, argv);
    // Set before InitApp(), so that skin, log configuration and log file are taken from the test's
    // folder.
    OverrideAppDirPath(QString::fromLocal8Bit(argv[2]));
    app.InitApp();
    ZLOG_INFO("main", QStringLiteral("启动完成"));
    const QJsonObject report{
        {"applicationName", app.applicationName()},
        {"displayName", app.applicationDisplayName()},
        {"keyFolder", QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)},
        {"windowIcon", !app.windowIcon().isNull()},
        {"libraryPaths", QJsonArray::fromStringList(app.libraryPaths())},
        {"hubnestUuid", Zentrova::utils::HubnestHelp::Instance()->GetUUID()},
        {"styled", !app.styleSheet().isEmpty()},
        {"socket", app.LocalServerPath()},
    };
    std::printf("%s\n", QJsonDocument(report).toJson(QJsonDocument::Compact).constData());
    // Output to a pipe is buffered in blocks; without the flush the report would sit there while
    // exec() runs, and the parent would wait in vain.
    std::fflush(stdout);
    return app.exec();
}

} // namespace

class tst_QXZekApplication : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void loadSkinRegistersAndApplies();
    void skinInPlaceIsNotAppliedAgain();
    void missingSkinChangesNothing();
    void skinWithoutStyleSheetsClearsStyle();
    void initAppAcrossTwoRuns();

private:
    QJsonObject StartChild(QProcess &child);
    QString LogText() const;

    QTemporaryDir m_dir;
    QString m_appDir;
};

void tst_QXZekApplication::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_appDir = m_dir.filePath(QStringLiteral("app"));
    QVERIFY(CopyFile(Zentrova::test::AppDir() + "/skins/default/resource.rcc",
                     m_appDir + "/skins/default/resource.rcc"));
    QVERIFY(CopyFile(Zentrova::test::SourceDir() + "/config/LogConfig.conf",
                     m_appDir + "/config/LogConfig.conf"));
    OverrideAppDirPath(m_appDir);

    const QString conf = m_dir.filePath(QStringLiteral("log.conf"));
    QFile f(conf);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Only the two loggers that LoadSkin() writes to are switched on. The pattern pads the level
    // to five characters, so a warning reads "WARN  main" with two spaces and a debug line "DEBUG
    // contol" with one; missingSkinChangesNothing() compares against exactly that.
    f.write(QStringLiteral("log4j.rootLogger=OFF\n"
                           "log4j.logger.main=DEBUG, file\n"
                           "log4j.logger.contol=DEBUG, file\n"
                           "log4j.appender.file=org.apache.log4j.FileAppender\n"
                           "log4j.appender.file.File=%1\n"
                           "log4j.appender.file.layout=org.apache.log4j.PatternLayout\n"
                           "log4j.appender.file.layout.ConversionPattern=%-5p %c %m%n\n")
                .arg(m_dir.filePath(QStringLiteral("test.log")))
                .toUtf8());
    // Closed before Configure() so that the whole text is on disk when it is read.
    f.close();
    QVERIFY(Zentrova::utils::ZLog::Configure(conf));
}

void tst_QXZekApplication::cleanupTestCase()
{
    OverrideAppDirPath(QString());
}

QString tst_QXZekApplication::LogText() const
{
    return ReadText(m_dir.filePath(QStringLiteral("test.log")));
}

void tst_QXZekApplication::loadSkinRegistersAndApplies()
{
    auto *app = qobject_cast<QXZekApplication *>(qApp);
    // Every style sheet of the skin, in name order.
    const QDir skin(Zentrova::test::SourceDir() + "/src/skins/default");
    QString css;
    // The loaded sheet must equal all CSS files joined in this order with nothing between them, so
    // the names of the files decide which rules come later and win.
    for (const QString &name : skin.entryList({QStringLiteral("*.css")}, QDir::Files, QDir::Name))
        css += ReadText(skin.filePath(name));
    QVERIFY(!css.isEmpty());
    // The second round loads the skin that is already in place; resources, sheet and icon must
    // still be there afterwards.
    for (int round = 0; round < 2; ++round) {
        app->LoadSkin(QStringLiteral("default"));
        QCOMPARE(app->CurrentSkinDir(), m_appDir + "/skins/default/");
        QVERIFY(QFile::exists(QStringLiteral(":/images/info.png")));
        QVERIFY(QFile::exists(QStringLiteral(":/images/title_dialog.png")));
        QCOMPARE(app->styleSheet(), css);
        // Every top-level window shows the skin's logo as its icon.
        QCOMPARE(app->windowIcon().pixmap(48).toImage().convertToFormat(QImage::Format_ARGB32),
                 QImage(QStringLiteral(":/images/logo.png")).convertToFormat(QImage::Format_ARGB32));
    }
}

// Every frame loads the skin as it is built; the sheet in place again must
// not have every widget of the program repolished.
void tst_QXZekApplication::skinInPlaceIsNotAppliedAgain()
{
    auto *app = qobject_cast<QXZekApplication *>(qApp);
    app->LoadSkin(QStringLiteral("default"));
    const QString style = app->styleSheet();
    QLabel label(QStringLiteral("x"));
    // Polishing is finished before the counter is attached, so the label's first styling is not
    // counted.
    label.ensurePolished();
    Zentrova::test::EventCounter changes(QEvent::StyleChange);
    label.installEventFilter(&changes);
    app->LoadSkin(QStringLiteral("default"));
    QCOMPARE(changes.count, 0);
    QCOMPARE(app->styleSheet(), style);
    QVERIFY(QFile::exists(QStringLiteral(":/images/info.png")));
    // A sheet that differs is applied, and every widget hears of it.
    app->setStyleSheet(QStringLiteral("QLabel { color: red; }"));
    // Setting the red sheet has itself sent style changes, so the count starts again for the load
    // that follows.
    changes.count = 0;
    app->LoadSkin(QStringLiteral("default"));
    QVERIFY(changes.count > 0);
    QCOMPARE(app->styleSheet(), style);
}

void tst_QXZekApplication::missingSkinChangesNothing()
{
    auto *app = qobject_cast<QXZekApplication *>(qApp);
    app->LoadSkin(QStringLiteral("default"));
    const QString style = app->styleSheet();
    // There is no folder for this skin, so everything from the default skin has to stay: sheet,
    // folder and registered images.
    app->LoadSkin(QStringLiteral("autumn"));

    QCOMPARE(app->styleSheet(), style);
    QCOMPARE(app->CurrentSkinDir(), m_appDir + "/skins/default/");
    QVERIFY(QFile::exists(QStringLiteral(":/images/info.png")));
    const QString missing = m_appDir + "/skins/autumn/resource.rcc";
    const QString log = LogText();
    QVERIFY2(log.contains(QStringLiteral("WARN  main QXZekApplication.cpp[")), qPrintable(log));
    // One failed load is logged twice, as a warning to "main" and as a debug line to "contol",
    // both with the full path of the missing file.
    QVERIFY(log.contains(QStringLiteral("QXZekApplication::LoadSkin 无法找到皮肤文件") + missing));
    QVERIFY(log.contains(QStringLiteral("DEBUG contol")));
    QVERIFY(log.contains(QStringLiteral("无法找到文件: ") + missing));
}

void tst_QXZekApplication::skinWithoutStyleSheetsClearsStyle()
{
    const QString work = m_dir.filePath(QStringLiteral("bare"));
    // A tiny skin is compiled here with a single image and no style sheet. The image lies beside
    // the .qrc file because its path there is relative.
    QVERIFY(CopyFile(Zentrova::test::SourceDir() + "/src/skins/default/images/info.svg", work + "/info.svg"));
    QFile qrc(work + "/bare.qrc");
    QVERIFY(qrc.open(QIODevice::WriteOnly));
    qrc.write("<RCC><qresource prefix=\"/\"><file alias=\"images/bare.svg\">info.svg</file></qresource></RCC>");
    // The resource compiler runs as another process and has to find the file completely written.
    qrc.close();
    // The output folder is made beforehand for the compiler to write into.
    QDir().mkpath(m_appDir + "/skins/bare");
    QCOMPARE(QProcess::execute(QStringLiteral(ZV_RCC_PROGRAM),
                               {"-binary", qrc.fileName(), "-o", m_appDir + "/skins/bare/resource.rcc"}),
             0);

    auto *app = qobject_cast<QXZekApplication *>(qApp);
    app->LoadSkin(QStringLiteral("default"));
    QVERIFY(!app->styleSheet().isEmpty());
    app->LoadSkin(QStringLiteral("bare"));
    QVERIFY(app->styleSheet().isEmpty());
    QVERIFY(QFile::exists(QStringLiteral(":/images/bare.svg")));
    // The images of the former skin are gone, so changing skins replaces the registered resources
    // and does not add to them.
    QVERIFY(!QFile::exists(QStringLiteral(":/images/info.png")));
}

// Starts this executable in its child role and returns its report. The result is empty when the
// child exits or 15 seconds pass without one, and the caller has to check for that. The process
// object belongs to the caller, who also ends the child.
QJsonObject tst_QXZekApplication::StartChild(QProcess &child)
{
    // The child's local socket goes into this test's folder, not the shared temporary one.
    const QString runtime = m_dir.filePath(QStringLiteral("runtime"));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    // Both runs share this settings folder, which is how the second can find the id stored by the
    // first, and the user's real settings stay untouched.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config-home")));
    // Lets the child run without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QLatin1String(kChildFlag), m_appDir});
    // The console appender of the log configuration shares standard output.
    QJsonObject report;
    (void)QTest::qWaitFor([&] {
        // Log lines are not JSON and parse to an empty object, so they are skipped until the
        // report arrives. Only complete lines are read.
        while (report.isEmpty() && child.canReadLine())
            report = QJsonDocument::fromJson(child.readLine()).object();
        return !report.isEmpty() || child.state() == QProcess::NotRunning;
    }, 15000);
    return report;
}

void tst_QXZekApplication::initAppAcrossTwoRuns()
{
    QStringList uuids;
    for (int run = 0; run < 2; ++run) {
        QProcess child;
        const QJsonObject report = StartChild(child);
        QVERIFY2(!report.isEmpty(), "the shell did not start");

        // People see the display name; what is stored stays where it was.
        QCOMPARE(report.value("applicationName").toString(), QStringLiteral("ZeltroZentrova"));
        QCOMPARE(report.value("displayName").toString(), QStringLiteral("橙岭工作台"));
        QCOMPARE(report.value("keyFolder").toString(), m_dir.filePath(QStringLiteral("config-home/ZeltroZentrova")));
        QVERIFY(report.value("windowIcon").toBool());
        const QStringList paths = report.value("libraryPaths").toVariant().toStringList();
        // The child is the same executable, so its own folder can be compared with this process's;
        // it has to come first, ahead of Qt's plugin folder.
        QCOMPARE(paths.value(0), QCoreApplication::applicationDirPath());
        QVERIFY(paths.contains(QLibraryInfo::location(QLibraryInfo::PluginsPath)));
        QVERIFY(report.value("styled").toBool());
        uuids << report.value("hubnestUuid").toString();

        const QString socket = report.value("socket").toString();
        QVERIFY(!socket.isEmpty());
        // The folder around the socket must give group and others no rights at all.
        QCOMPARE(QFileInfo(QFileInfo(socket).absolutePath()).permissions() & 0x0077, QFile::Permissions());
        // Ends the child the way another program would. The answer has to arrive before it quits,
        // and the exit must be a normal one with code 0.
        QCOMPARE(ShellLocalClient::SendCommand(socket, "quit", 5000), QByteArray("ok"));
        QVERIFY(child.waitForFinished(10000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
    }
    // The expected form is a lower-case UUID in braces, with groups of 8, 4, 4, 4 and 12
    // hexadecimal digits.
    QVERIFY(QRegularExpression(QStringLiteral("^\\{[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}\\}$"))
                .match(uuids.first())
                .hasMatch());
    QCOMPARE(uuids.last(), uuids.first());
    // This file name starts with a small z, unlike the application name, and lies directly in the
    // configuration folder. Where file names are case-sensitive, another spelling would lose the
    // stored id.
    const QSettings stored(m_dir.filePath(QStringLiteral("config-home/zeltroZentrova.conf")), QSettings::IniFormat);
    QCOMPARE(stored.value(QStringLiteral("uuid")).toString(), uuids.first());
    QVERIFY(ReadText(m_appDir + "/log/main.log").contains(QStringLiteral("启动完成")));
}

int main(int argc, char **argv)
{
    // Decided before any application object exists, because a process can have just one and the
    // child creates its own. Requiring more than two arguments keeps argv[2] valid there.
    if (argc > 2 && qstrcmp(argv[1], kChildFlag) == 0)
        return RunInitChild(argc, argv);
    QXZekApplication app(argc, argv);
    tst_QXZekApplication test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_QXZekApplication.moc"
