#include "platform/x11embed/X11Embedding.h"
#include "shell/app/ShellLocalClient.h"
#include "support/HandOverParam.h"
#include "support/TestPaths.h"

#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QSettings>
#include <QtTest>

#include <algorithm>
#include <csignal>

namespace {

const QString kShopName = QStringLiteral("橙岭小店");
// The main window is titled with the logged-in account.
const QString kAccount = QStringLiteral("zentrova_demo");
const int kStartTimeoutMs = 30000;
// The login card's settings button, from the login window's corner.
const QPoint kSettingsButton(578, 126);
const QPoint kNameField(330, 295);
const QPoint kPasswordField(330, 342);
const QSize kMainWindowSize(1350, 730);
// The main window's title-bar buttons, from its corner.
const QPoint kMessageButton(1134, 22);
const QPoint kCenterButton(1229, 22);
// The tool bar's "商品管理" category, from the main window's corner, and the
// entries of its choice panel: 店铺装修, 示例插件, 商品管理.
const QPoint kWareCategory(60, 370);
const QPoint kSampleChoice(132, 389);
const QPoint kGoodsChoice(132, 414);
// The sample plug-in's texts, and the goods window's class tree and its
// list, from the main window's corner.
const QRect kSampleTexts(104, 150, 200, 170);
const QRect kClassTree(104, 200, 230, 500);
const QRect kGoodsList(349, 330, 800, 80);
// The bottom rows of the plug-in area under the class tree: the goods
// window's status bar when the window ends inside the area.
const QRect kGoodsBottom(104, 698, 230, 16);
// The pictures of the tool column's buttons, from the main window's corner:
// 插件中心, then the two subscribed categories 交易管理 and 商品管理.
const QList<QRect> kToolPictures{QRect(36, 137, 42, 42), QRect(36, 238, 42, 42), QRect(36, 339, 42, 42)};
// The rings of the dashboard's seven figure cards, four in the first row and
// three in the second, cut by the area's bottom; from the main window's corner.
QList<QRect> DashboardRings()
{
    QList<QRect> rings;
    for (int card = 0; card < 7; ++card)
        rings << (card < 4 ? QRect(157 + 248 * card, 252, 146, 146) : QRect(157 + 248 * (card - 4), 607, 146, 100));
    return rings;
}
// Qt's highlight colour: the class tree's chosen class.
const QColor kHighlight(0x30, 0x8c, 0xc6);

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

QStringList Xdotool(const QStringList &arguments)
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), arguments);
    if (!xdotool.waitForFinished(10000))
        return QStringList();
    return QString::fromUtf8(xdotool.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The window with the keyboard focus on the X display.
quint32 FocusedWindow()
{
    return Xdotool({QStringLiteral("getwindowfocus"), QStringLiteral("-f")}).value(0).toUInt();
}

// The shown top-level windows of a process.
// The process's own windows on the screen; native windows inside them (the
// plug-in area's sub-windows, which web plug-in hosts go into) are parts of those.
QList<quint32> VisibleWindowsOf(qint64 pid)
{
    QList<quint32> found;
    for (const QString &id : Xdotool(
             {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"), QString::number(pid)}))
        found << id.toUInt();
    QList<quint32> windows;
    for (const quint32 window : found) {
        if (!found.contains(Zentrova::x11embed::X11Embedding::ParentOf(window)))
            windows << window;
    }
    return windows;
}

// Real key presses and clicks (XTEST) into a window of another process.
void Focus(quint32 window)
{
    Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(window)});
}

void Press(const QString &keys)
{
    Xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("60")} + keys.split(' '));
}

void Type(const QString &text)
{
    Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), text});
}

// The pointer comes from elsewhere, so that the window under it sees it arrive.
void ClickAt(const QPoint &screenPos)
{
    Xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("0"), QStringLiteral("0")});
    Xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(screenPos.x()),
             QString::number(screenPos.y()), QStringLiteral("click"), QStringLiteral("1")});
}

QPoint WindowPosition(quint32 window)
{
    const QStringList lines = Xdotool({QStringLiteral("getwindowgeometry"), QString::number(window)});
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("Position: (-?\\d+),(-?\\d+)")).match(lines.join('\n'));
    return match.hasMatch() ? QPoint(match.captured(1).toInt(), match.captured(2).toInt()) : QPoint(-1, -1);
}

QSize WindowSize(quint32 window)
{
    const QStringList lines = Xdotool({QStringLiteral("getwindowgeometry"), QString::number(window)});
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("Geometry: (\\d+)x(\\d+)")).match(lines.join('\n'));
    return match.hasMatch() ? QSize(match.captured(1).toInt(), match.captured(2).toInt()) : QSize();
}

// The tray host embeds the shell's tray icon as a small window of the shell's own.
bool IsTrayIcon(quint32 window)
{
    const QSize size = WindowSize(window);
    return size.isValid() && size.width() <= 48 && size.height() <= 48;
}

// The shell's shown windows beside its tray icon.
QList<quint32> ShownWindowsOf(qint64 pid)
{
    QList<quint32> windows = VisibleWindowsOf(pid);
    windows.erase(std::remove_if(windows.begin(), windows.end(), IsTrayIcon), windows.end());
    return windows;
}

// The main window among the shell's windows (a balloon may show beside it).
quint32 MainWindowOf(qint64 pid)
{
    for (const quint32 window : ShownWindowsOf(pid)) {
        if (WindowSize(window) == kMainWindowSize)
            return window;
    }
    return 0;
}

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

quint32 TrayIconOf(qint64 pid)
{
    for (const quint32 window : VisibleWindowsOf(pid)) {
        if (IsTrayIcon(window))
            return window;
    }
    return 0;
}

// Pixels of the new-message logo's red dot (#FF3B30) in a window; the
// product logo has none.
int MessageDotPixels(quint32 window)
{
    const QImage image = QGuiApplication::primaryScreen()->grabWindow(window).toImage();
    int dots = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            if (qAbs(colour.red() - 0xFF) + qAbs(colour.green() - 0x3B) + qAbs(colour.blue() - 0x30) < 40)
                ++dots;
        }
    }
    return dots;
}

// The message balloon: the shell's shown window of its size; none when there is no such window.
QRect BalloonGeometry(qint64 shell)
{
    for (const quint32 window : VisibleWindowsOf(shell)) {
        const QString lines = Xdotool({QStringLiteral("getwindowgeometry"), QString::number(window)}).join('\n');
        if (lines.contains(QStringLiteral("Geometry: 350x150")))
            return QRect(WindowPosition(window), QSize(350, 150));
    }
    return QRect();
}

// Running processes of that program, by the file they run.
QList<qint64> ProcessesOf(const QString &program)
{
    QList<qint64> pids;
    const QString target = QFileInfo(program).canonicalFilePath();
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (number && QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget() == target)
            pids << pid;
    }
    return pids;
}

QByteArray CommandLineOf(qint64 pid)
{
    return ReadFile(QStringLiteral("/proc/%1/cmdline").arg(pid));
}

bool Running(qint64 pid)
{
    return QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid)) && !ReadFile(QStringLiteral("/proc/%1/stat").arg(pid)).contains(") Z ");
}

int PixelsOf(const QImage &image, const QColor &colour)
{
    int found = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            found += image.pixelColor(x, y) == colour;
    return found;
}

// Pixels of a strong colour: pictures and figure rings, not the greys of
// texts, frames and backgrounds.
int ColouredPixels(const QImage &image)
{
    int found = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            found += image.pixelColor(x, y).hsvSaturation() > 100;
    return found;
}

// A picture's rounded square, most of its 42 x 42 cell (a mark lying over
// a corner is far fewer), and a figure card's ring.
const int kLeastPicturePixels = 800;
const int kLeastRingPixels = 300;

// Whether each place shows at least that many coloured pixels.
bool AllColoured(const QImage &shot, const QList<QRect> &places, const QPoint &corner, int least)
{
    for (const QRect &place : places) {
        if (ColouredPixels(shot.copy(place.translated(corner))) < least)
            return false;
    }
    return true;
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
    void toolColumnPicturesAndDashboardCardsShow();
    void welcomeBalloonSlidesIn();
    void trayIconShowsWaitingMessageUntilClicked();
    void secondLoginRaisesFirstWindow_data();
    void secondLoginRaisesFirstWindow();
    void badgeOpensMessageCentre();
    void choicePanelOpensSamplePlugin();
    void goodsPluginShowsClassTreeAndList();
    void crashLeavesReport();
    void handOverWithoutAccountEndsShell();
    void launcherHandsOverOffTheCommandLine();
    void escapeOnEachFaceClosesProgram();
    void enterLogsInAfterNetworkFace();
    void logoutReturnsToLoginWindow();

private:
    QProcessEnvironment ShellEnvironment() const;
    void StartShell(QProcess &shell, const QByteArray &argument);
    // Runs the launcher; the shell it starts is found among the new processes.
    qint64 StartThroughLauncher(const QStringList &arguments);
    quint32 LoginWindowOf(qint64 shell);
    void TakeFocus(QWidget &decoy);
    void QuitShell(qint64 pid);
    // The message centre is the shell's second window; Escape closes it.
    void CloseMessageCentre(qint64 shell, const QString &screenshot);
    QString MainLog() const;
    // Opens the category's choice panel from the tool bar and clicks one of its entries.
    void ChooseFromWareCategory(const QPoint &choice);

    QTemporaryDir m_root;
    QString m_appDir;
    QProcess m_sandbox;
    QByteArray m_handOver;
    QProcess m_shell;
    // A tray host, as a desktop panel would be, for the first shell's tray icon.
    QProcess m_trayer;
};

void tst_ShellEndToEnd::initTestCase()
{
    QVERIFY(m_root.isValid());
    m_appDir = m_root.filePath(QStringLiteral("app"));
    QCOMPARE(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), Zentrova::test::AppDir(), m_appDir}), 0);
    QVERIFY(QFile::exists(m_appDir + QStringLiteral("/zvexec")));
    QVERIFY(QDir().mkpath(m_root.filePath(QStringLiteral("runtime"))));
    QFile::setPermissions(m_root.filePath(QStringLiteral("runtime")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The first-use guide would lie over the window and take the clicks; the home page's tests show it.
    QSettings(m_root.filePath(QStringLiteral("home-config/zeltroZentrova.conf")), QSettings::IniFormat)
        .setValue(QStringLiteral("NoNeedGuider"), QStringLiteral("1"));

    m_sandbox.start(Zentrova::test::ToolDir() + QStringLiteral("/sandbox"), {QStringLiteral("--app"), m_appDir});
    QByteArray description;
    QTRY_VERIFY_WITH_TIMEOUT((description += m_sandbox.readAllStandardOutput()).contains("\nready\n"), kStartTimeoutMs);
    const QRegularExpressionMatch handOver =
        QRegularExpression(QStringLiteral("^hand-over: (x://login\\?param=\\S+)$"), QRegularExpression::MultilineOption)
            .match(QString::fromUtf8(description));
    QVERIFY2(handOver.hasMatch(), description.constData());
    m_handOver = handOver.captured(1).toLatin1();
    QVERIFY(ReadFile(m_appDir + QStringLiteral("/config/network.ini")).contains("127.0.0.1"));

    m_trayer.start(QStringLiteral("trayer"), {"--edge", "top", "--align", "right", "--width", "10"});
    QVERIFY2(m_trayer.waitForStarted(5000), qPrintable(m_trayer.errorString()));
    QTRY_VERIFY_WITH_TIMEOUT(QSystemTrayIcon::isSystemTrayAvailable(), 10000);
}

void tst_ShellEndToEnd::cleanupTestCase()
{
    // Shells the launcher started are no children of ours.
    for (qint64 pid : ProcessesOf(m_appDir + QStringLiteral("/zvexec")))
        ::kill(pid_t(pid), SIGKILL);
    for (QProcess *process : {&m_shell, &m_sandbox, &m_trayer}) {
        process->kill();
        process->waitForFinished(5000);
    }
}

QProcessEnvironment tst_ShellEndToEnd::ShellEnvironment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_root.filePath(QStringLiteral("runtime")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_root.filePath(QStringLiteral("home-config")));
    environment.insert(QStringLiteral("ZV_SECRET_KEY_FILE"), m_root.filePath(QStringLiteral("secret.key")));
    return environment;
}

void tst_ShellEndToEnd::StartShell(QProcess &shell, const QByteArray &argument)
{
    shell.setProcessEnvironment(ShellEnvironment());
    shell.setWorkingDirectory(m_root.path());
    shell.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    shell.start(m_appDir + QStringLiteral("/zvexec"), {QString::fromLatin1(argument)});
    QVERIFY(shell.waitForStarted());
}

qint64 tst_ShellEndToEnd::StartThroughLauncher(const QStringList &arguments)
{
    const QString shellProgram = m_appDir + QStringLiteral("/zvexec");
    const QList<qint64> before = ProcessesOf(shellProgram);
    QProcess launcher;
    launcher.setProcessEnvironment(ShellEnvironment());
    launcher.setWorkingDirectory(m_root.path());
    launcher.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    launcher.start(m_appDir + QStringLiteral("/QxProxy"), arguments);
    if (!launcher.waitForFinished(kStartTimeoutMs) || launcher.exitCode() != 0)
        return 0;
    qint64 shell = 0;
    (void)QTest::qWaitFor([&] {
        for (qint64 pid : ProcessesOf(shellProgram))
            if (!before.contains(pid))
                shell = pid;
        return shell != 0;
    }, 5000);
    return shell;
}

// The login window once it shows: the shell's only window, 660 x 690 around the card.
quint32 tst_ShellEndToEnd::LoginWindowOf(qint64 shell)
{
    QList<quint32> windows;
    (void)QTest::qWaitFor([&] { return (windows = VisibleWindowsOf(shell)).size() == 1; }, kStartTimeoutMs);
    if (windows.size() != 1)
        return 0;
    // The card stands once it has been painted.
    QTest::qWait(500);
    return windows.first();
}

// A window of the test's own takes the focus, so that a raise is seen.
void tst_ShellEndToEnd::TakeFocus(QWidget &decoy)
{
    decoy.setWindowTitle(QStringLiteral("decoy"));
    decoy.setGeometry(40, 40, 200, 120);
    decoy.show();
    QVERIFY(QTest::qWaitForWindowExposed(&decoy));
    Focus(quint32(decoy.winId()));
    QTRY_COMPARE(FocusedWindow(), quint32(decoy.winId()));
}

void tst_ShellEndToEnd::QuitShell(qint64 pid)
{
    const QString socket = m_root.filePath(QStringLiteral("runtime/zentrova/shell-%1").arg(pid));
    QCOMPARE(Zentrova::shell::ShellLocalClient::SendCommand(socket, "quit", 5000), QByteArray("ok"));
    QTRY_VERIFY_WITH_TIMEOUT(!Running(pid), 15000);
}

void tst_ShellEndToEnd::CloseMessageCentre(qint64 shell, const QString &screenshot)
{
    QList<quint32> windows;
    QTRY_VERIFY_WITH_TIMEOUT((windows = ShownWindowsOf(shell)).size() == 2, 10000);
    QTest::qWait(300);
    QVERIFY(QGuiApplication::primaryScreen()->grabWindow(0).save(Zentrova::test::ScreenshotPath(screenshot)));
    const auto centre = std::find_if(windows.begin(), windows.end(),
                                     [](quint32 window) { return WindowSize(window) != QSize(1350, 730); });
    QVERIFY(centre != windows.end());
    Focus(*centre);
    Press(QStringLiteral("Escape"));
    QTRY_COMPARE_WITH_TIMEOUT(ShownWindowsOf(shell).size(), 1, 10000);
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

    // On the X display the window's title (the shop) is followed by the program's name.
    QRect window;
    QTRY_VERIFY_WITH_TIMEOUT(!(window = ShellWindowGeometry(kAccount + QStringLiteral(" — 橙岭工作台"))).isEmpty(),
                             10000);
    QVERIFY(QGuiApplication::primaryScreen()->geometry().contains(window));
    QTest::qWait(500);
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    QVERIFY(shot.save(m_root.filePath(QStringLiteral("shell-main.png"))));
    QVERIFY2(DistinctColours(shot.copy(window)) > 2, "the main window shows nothing");

    // The logged-in merchant's configuration was set up before the window.
    QVERIFY(QFile::exists(m_appDir + QStringLiteral("/users/zentrova_demo/userconfig.db")));
    QCOMPARE(m_shell.state(), QProcess::Running);
}

// The tool column's buttons show their pictures, the plug-in centre's from
// the application folder's images and the categories' from the catalogue,
// and the dashboard fills its cards once the shop's figures came.
void tst_ShellEndToEnd::toolColumnPicturesAndDashboardCardsShow()
{
    QCOMPARE(m_shell.state(), QProcess::Running);
    quint32 mainWindow = 0;
    QTRY_VERIFY_WITH_TIMEOUT((mainWindow = MainWindowOf(m_shell.processId())) != 0, kStartTimeoutMs);
    const QPoint corner = WindowPosition(mainWindow);
    QImage shot;
    (void)QTest::qWaitFor(
        [&] {
            shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
            return AllColoured(shot, kToolPictures, corner, kLeastPicturePixels)
                   && AllColoured(shot, DashboardRings(), corner, kLeastRingPixels);
        },
        20000);
    QVERIFY(shot.save(Zentrova::test::ScreenshotPath(QStringLiteral("shell-home-page"))));
    for (const QRect &picture : kToolPictures)
        QVERIFY2(AllColoured(shot, {picture}, corner, kLeastPicturePixels),
                 qPrintable(QStringLiteral("no tool picture at %1, %2").arg(picture.x()).arg(picture.y())));
    for (const QRect &ring : DashboardRings())
        QVERIFY2(AllColoured(shot, {ring}, corner, kLeastRingPixels),
                 qPrintable(QStringLiteral("no figure card at %1, %2").arg(ring.x()).arg(ring.y())));
}

void tst_ShellEndToEnd::secondLoginRaisesFirstWindow_data()
{
    QTest::addColumn<bool>("handOver");
    QTest::newRow("hand-over through the launcher") << true;
    QTest::newRow("second launcher, typed login") << false;
}

// The account runs in the first shell: a second login of it is refused with
// the notice and brings the first shell's main window to the front.
void tst_ShellEndToEnd::secondLoginRaisesFirstWindow()
{
    QFETCH(bool, handOver);
    QCOMPARE(m_shell.state(), QProcess::Running);
    const QList<quint32> mainWindows = ShownWindowsOf(m_shell.processId());
    QCOMPARE(mainWindows.size(), 1);
    QWidget decoy;
    TakeFocus(decoy);
    const QString refusal = QStringLiteral("用户zentrova_demo已经在本地登录，不能重复登录！");
    const int refusalsBefore = MainLog().count(refusal);

    if (handOver) {
        // Nothing shows: the second shell asks the first to come forward and ends.
        const qint64 second = StartThroughLauncher({QString::fromLatin1(m_handOver)});
        QVERIFY(second != 0);
        QTRY_VERIFY_WITH_TIMEOUT(!Running(second), kStartTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(FocusedWindow(), mainWindows.first(), 10000);
    } else {
        const qint64 second = StartThroughLauncher({});
        QVERIFY(second != 0);
        const quint32 login = LoginWindowOf(second);
        QVERIFY(login != 0);
        Focus(login);
        ClickAt(WindowPosition(login) + kPasswordField);
        Type(QStringLiteral("demo1234"));
        Press(QStringLiteral("Return"));
        QTRY_COMPARE_WITH_TIMEOUT(FocusedWindow(), mainWindows.first(), 10000);
        QTest::qWait(300);
        QVERIFY(QGuiApplication::primaryScreen()->grabWindow(0).save(m_root.filePath(QStringLiteral("shell-refused.png"))));
        // The refused login window stays until Escape closes the program.
        QVERIFY(Running(second));
        Focus(login);
        Press(QStringLiteral("Escape"));
        QTRY_VERIFY_WITH_TIMEOUT(!Running(second), 10000);
        QVERIFY(VisibleWindowsOf(second).isEmpty());
    }
    QCOMPARE(MainLog().count(refusal), refusalsBefore + 1);
    QCOMPARE(m_shell.state(), QProcess::Running);
}

// The sandbox's first messages come with the first heartbeat of the push
// stream; the welcome is of a category that reminds by balloon.
void tst_ShellEndToEnd::welcomeBalloonSlidesIn()
{
    QCOMPARE(m_shell.state(), QProcess::Running);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect corner(screen.bottomRight() - QPoint(350, 150), QSize(350, 150));
    QTRY_COMPARE_WITH_TIMEOUT(BalloonGeometry(m_shell.processId()), corner, 20000);
    QVERIFY(QGuiApplication::primaryScreen()->grabWindow(0).save(Zentrova::test::ScreenshotPath(QStringLiteral("shell-balloon"))));
    // Its close button, at the right end of the title row, leaves the main window alone on screen.
    ClickAt(corner.topRight() + QPoint(-26, 17));
    QTRY_COMPARE_WITH_TIMEOUT(ShownWindowsOf(m_shell.processId()).size(), 1, 5000);
}

// The sandbox's first messages also hold a notice of a category that reminds
// by the tray icon: the icon shows the new-message logo until it is clicked.
// Later shells run without a tray host, as most test machines do.
void tst_ShellEndToEnd::trayIconShowsWaitingMessageUntilClicked()
{
    QCOMPARE(m_shell.state(), QProcess::Running);
    quint32 icon = 0;
    QTRY_VERIFY_WITH_TIMEOUT((icon = TrayIconOf(m_shell.processId())) != 0, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(MessageDotPixels(icon) > 0, 20000);
    const QSize size = WindowSize(icon);
    ClickAt(WindowPosition(icon) + QPoint(size.width() / 2, size.height() / 2));
    QTRY_COMPARE_WITH_TIMEOUT(MessageDotPixels(icon), 0, 10000);
    QVERIFY(DistinctColours(QGuiApplication::primaryScreen()->grabWindow(icon).toImage()) > 2);
    // The waiting message shows in the message centre.
    CloseMessageCentre(m_shell.processId(), QStringLiteral("shell-message-centre-tray"));
    m_trayer.terminate();
    QVERIFY(m_trayer.waitForFinished(5000));
    QTRY_VERIFY_WITH_TIMEOUT(TrayIconOf(m_shell.processId()) == 0, 10000);
}

void tst_ShellEndToEnd::badgeOpensMessageCentre()
{
    QCOMPARE(m_shell.state(), QProcess::Running);
    const QList<quint32> mainWindows = ShownWindowsOf(m_shell.processId());
    QCOMPARE(mainWindows.size(), 1);
    QCOMPARE(WindowSize(mainWindows.first()), QSize(1350, 730));
    ClickAt(WindowPosition(mainWindows.first()) + kMessageButton);
    CloseMessageCentre(m_shell.processId(), QStringLiteral("shell-message-centre"));
}

void tst_ShellEndToEnd::ChooseFromWareCategory(const QPoint &choice)
{
    const QPoint corner = WindowPosition(MainWindowOf(m_shell.processId()));
    ClickAt(corner + kWareCategory);
    QTest::qWait(500);
    ClickAt(corner + choice);
}

// The goods category holds several subscribed plug-ins: its button opens the
// panel, and a real click on an entry opens that plug-in in its window.
void tst_ShellEndToEnd::choicePanelOpensSamplePlugin()
{
    QCOMPARE(m_shell.state(), QProcess::Running);
    ChooseFromWareCategory(kSampleChoice);
    QTRY_VERIFY_WITH_TIMEOUT(MainLog().contains(QStringLiteral("Open Plugin 示例插件")), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(MainLog().contains(QStringLiteral("Plugin Load Finished Result : 1 PluginId : 202")),
                             20000);
    QTest::qWait(500);
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    QVERIFY(shot.save(Zentrova::test::ScreenshotPath(QStringLiteral("shell-sample-plugin"))));
    const QPoint corner = WindowPosition(MainWindowOf(m_shell.processId()));
    QVERIFY2(DistinctColours(shot.copy(kSampleTexts.translated(corner))) > 4, "the sample plug-in shows nothing");
}

// The goods plug-in installed in the application folder opens over the
// sample's window with the demo shop's class tree and goods list.
void tst_ShellEndToEnd::goodsPluginShowsClassTreeAndList()
{
    QCOMPARE(m_shell.state(), QProcess::Running);
    ChooseFromWareCategory(kGoodsChoice);
    QTRY_VERIFY_WITH_TIMEOUT(MainLog().contains(QStringLiteral("Open Plugin 商品管理")), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(MainLog().contains(QStringLiteral("Plugin Load Finished Result : 1 PluginId : 203")),
                             20000);
    const QRect window(WindowPosition(MainWindowOf(m_shell.processId())), kMainWindowSize);
    QImage shot;
    QTRY_VERIFY_WITH_TIMEOUT(
        PixelsOf((shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage()).copy(kClassTree.translated(window.topLeft())),
                 kHighlight) > 100,
        10000);
    QVERIFY(shot.save(Zentrova::test::ScreenshotPath(QStringLiteral("shell-goods-plugin"))));
    QVERIFY2(DistinctColours(shot.copy(kGoodsList.translated(window.topLeft()))) > 8, "the goods list shows nothing");
    QVERIFY2(PixelsOf(shot.copy(kGoodsBottom.translated(window.topLeft())), Qt::white) == 0,
             "the goods window is cut off at the bottom of the plug-in area");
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

// After the first shell ended, the account logs in again; the launcher hands
// the request over through the shell's input, so that it never shows among
// the shell's arguments.
void tst_ShellEndToEnd::launcherHandsOverOffTheCommandLine()
{
    QCOMPARE(m_shell.state(), QProcess::NotRunning);
    const int readyBefore = MainLog().count(QStringLiteral("main frame ready"));
    const qint64 shell = StartThroughLauncher({QString::fromLatin1(m_handOver)});
    QVERIFY(shell != 0);
    const QByteArray arguments = CommandLineOf(shell);
    QVERIFY2(!arguments.contains("param="), arguments.constData());
    QVERIFY(arguments.contains("--hand-over-stdin"));
    QTRY_COMPARE_WITH_TIMEOUT(MainLog().count(QStringLiteral("main frame ready")), readyBefore + 1, kStartTimeoutMs);
    QVERIFY(!CommandLineOf(shell).contains("param="));
    QTRY_COMPARE_WITH_TIMEOUT(VisibleWindowsOf(shell).size(), 1, 10000);
    QuitShell(shell);
}

// Escape does what the face's close button does: the network face turns back
// to the login face, and there the program ends, leaving no window behind.
void tst_ShellEndToEnd::escapeOnEachFaceClosesProgram()
{
    const qint64 shell = StartThroughLauncher({});
    QVERIFY(shell != 0);
    const quint32 login = LoginWindowOf(shell);
    QVERIFY(login != 0);
    ClickAt(WindowPosition(login) + kSettingsButton);
    QTest::qWait(1000);
    QVERIFY(QGuiApplication::primaryScreen()->grabWindow(0).save(m_root.filePath(QStringLiteral("shell-network-face.png"))));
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
void tst_ShellEndToEnd::enterLogsInAfterNetworkFace()
{
    const int readyBefore = MainLog().count(QStringLiteral("main frame ready"));
    const qint64 shell = StartThroughLauncher({});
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
    Type(QStringLiteral("zentrova_demo"));
    ClickAt(WindowPosition(login) + kPasswordField);
    Type(QStringLiteral("demo1234"));
    Press(QStringLiteral("Return"));
    QTRY_COMPARE_WITH_TIMEOUT(MainLog().count(QStringLiteral("main frame ready")), readyBefore + 1, kStartTimeoutMs);
    QuitShell(shell);
}

// The service centre's menu logs out: a new shell opens the login window
// without logging in by itself, and this one ends.
void tst_ShellEndToEnd::logoutReturnsToLoginWindow()
{
    const QString shellProgram = m_appDir + QStringLiteral("/zvexec");
    const qint64 shell = StartThroughLauncher({QString::fromLatin1(m_handOver)});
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
    QVERIFY(QGuiApplication::primaryScreen()->grabWindow(0).save(Zentrova::test::ScreenshotPath(QStringLiteral("shell-function-menu"))));
    // The heading is disabled: the first entry reached is the update, then about, then logout.
    Press(QStringLiteral("Down Down Down Return"));
    QTRY_VERIFY_WITH_TIMEOUT(!Running(shell), 15000);
    qint64 next = 0;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            for (qint64 pid : ProcessesOf(shellProgram))
                if (!before.contains(pid))
                    next = pid;
            return next != 0;
        }(),
        10000);
    QCOMPARE(CommandLineOf(next), QByteArray("logout").prepend(shellProgram.toUtf8() + '\0').append('\0'));
    const quint32 login = LoginWindowOf(next);
    QVERIFY(login != 0);
    Focus(login);
    Press(QStringLiteral("Escape"));
    QTRY_VERIFY_WITH_TIMEOUT(!Running(next), 10000);
}

QTEST_MAIN(tst_ShellEndToEnd)
#include "tst_ShellEndToEnd.moc"
