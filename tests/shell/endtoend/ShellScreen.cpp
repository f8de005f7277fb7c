/*
 * Finds a process's windows on the X display, sends them real input and measures what the screen
 * shows. A process id leads to its outer windows, then without the tray icon to the shown ones,
 * from which the main or login window is picked. Positions within a window are added to its corner
 * to reach screen coordinates for clicks and pixel checks. Windows and processes may vanish
 * between two questions, so lookups give an empty or invalid value then, and callers poll.
 */
#include "ShellScreen.h"

#include "XWindowFacts.h"
#include "support/SanitizedSlowdown.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QSet>
#include <QWidget>
#include <QtTest>

#include <algorithm>

namespace Zentrova {
namespace test {
namespace shellscreen {

const QString kAccount = QStringLiteral("zentrova_demo");
const QString kShopName = QStringLiteral("橙岭小店");
const int kStartTimeoutMs = 30000 * kSanitizedSlowdown;
// This size also identifies the window: MainWindowOf wants an exact match, and CloseMessageCentre
// takes the window of another size for the centre.
const QSize kMainWindowSize(1350, 730);
const QPoint kPasswordField(330, 342);
// 插件中心, then the two subscribed categories 交易管理 and 商品管理.
const QList<QRect> kToolPictures{QRect(36, 137, 42, 42), QRect(36, 238, 42, 42), QRect(36, 339, 42, 42)};
// A picture's rounded square, most of its 42 x 42 cell (a mark lying over a
// corner is far fewer).
const int kLeastPicturePixels = 800;

namespace {

int ColouredPixels(const QImage &image)
{
    // Saturation runs from 0 to 255 and is 0 for any grey; a dull red of 200, 100, 100 has 127 and
    // counts.
    int found = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            found += image.pixelColor(x, y).hsvSaturation() > 100;
    return found;
}

// Only the input goes through xdotool: its key presses and clicks are real
// input events.
void Xdotool(const QStringList &arguments)
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), arguments);
    // Waiting for the end keeps successive inputs in order.
    xdotool.waitForFinished(10000);
}

qint64 ParentOf(qint64 pid)
{
    // The name in brackets may hold blanks and brackets: the fields follow the last one.
    const QByteArray stat = ReadFile(QStringLiteral("/proc/%1/stat").arg(pid));
    // From "812 (a) b) S 640 812" this leaves "S 640 812", whose second field, 640, is the parent.
    // A process already gone reads as empty and gives 0.
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 1 ? fields.at(1).toLongLong() : 0;
}

} // namespace

QByteArray ReadFile(const QString &path)
{
    // Files under /proc report no size, yet readAll reads them to their end. A file that cannot be
    // opened looks the same as an empty one.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

quint32 FocusedWindow()
{
    return XWindowFacts::InputFocus();
}

QList<quint32> VisibleWindowsOf(qint64 pid)
{
    const QList<XWindowFacts::Found> found = XWindowFacts::ViewableWindowsOf(pid);
    QList<quint32> windows;
    for (const XWindowFacts::Found &window : found) {
        // If window 5 lies in the root, 7 in 5 and 9 in 7, just 5 stays: 9 is dropped too, since
        // the search runs over everything found and not over what was kept.
        const bool inOwnWindow = std::any_of(found.begin(), found.end(), [&](const XWindowFacts::Found &other) {
            return other.window == window.parent;
        });
        if (!inOwnWindow)
            windows << window.window;
    }
    return windows;
}

void Focus(quint32 window)
{
    Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(window)});
}

void Press(const QString &keys)
{
    // Blanks part the keys, pressed one after another: "Tab Return" is two presses, "ctrl+a" a
    // single chord.
    Xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("60")} + keys.split(' '));
}

void Type(const QString &text)
{
    Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), text});
}

void ClickAt(const QPoint &screenPos)
{
    Xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("0"), QStringLiteral("0")});
    // Move and click are chained in one xdotool run, so the click follows once the pointer has
    // moved.
    Xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(screenPos.x()),
             QString::number(screenPos.y()), QStringLiteral("click"), QStringLiteral("1")});
}

QPoint WindowPosition(quint32 window)
{
    const QRect geometry = XWindowFacts::ScreenGeometry(window);
    return geometry.isValid() ? geometry.topLeft() : QPoint(-1, -1);
}

QSize WindowSize(quint32 window)
{
    const QRect geometry = XWindowFacts::ScreenGeometry(window);
    return geometry.isValid() ? geometry.size() : QSize();
}

bool IsTrayIcon(quint32 window)
{
    const QSize size = WindowSize(window);
    // The validity check matters: a vanished window's size is -1 x -1, which would pass as small
    // enough.
    return size.isValid() && size.width() <= 48 && size.height() <= 48;
}

QList<quint32> ShownWindowsOf(qint64 pid)
{
    QList<quint32> windows = VisibleWindowsOf(pid);
    // A window that vanished since the listing has no size, so it is not taken for an icon and
    // stays in until the next call.
    windows.erase(std::remove_if(windows.begin(), windows.end(), IsTrayIcon), windows.end());
    return windows;
}

quint32 MainWindowOf(qint64 pid)
{
    for (const quint32 window : ShownWindowsOf(pid)) {
        if (WindowSize(window) == kMainWindowSize)
            return window;
    }
    return 0;
}

QList<qint64> ProcessesOf(const QString &program)
{
    QList<qint64> pids;
    // The exe links in /proc name the real file, so links in the given path are resolved before
    // comparing.
    const QString target = QFileInfo(program).canonicalFilePath();
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        // Entries such as "self" are no numbers and drop out here.
        if (number && QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget() == target)
            pids << pid;
    }
    return pids;
}

QList<qint64> ShellsOf(const QString &program)
{
    const QList<qint64> processes = ProcessesOf(program);
    QList<qint64> shells;
    for (const qint64 pid : processes) {
        // With shell 300 started from elsewhere and 301 forked by 300, just 300 is listed.
        if (!processes.contains(ParentOf(pid)))
            shells << pid;
    }
    return shells;
}

QByteArray CommandLineOf(qint64 pid)
{
    // The kernel parts the arguments with zero bytes, not blanks.
    return ReadFile(QStringLiteral("/proc/%1/cmdline").arg(pid));
}

bool Running(qint64 pid)
{
    // An ended child keeps its /proc entry, in state Z, until its parent collects it; it counts as
    // ended here, or waits for a shell's end could outlast the shell.
    return QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid))
           && !ReadFile(QStringLiteral("/proc/%1/stat").arg(pid)).contains(") Z ");
}

QString WindowsAndLogOf(qint64 pid, const QString &log)
{
    QStringList windows;
    for (const quint32 window : VisibleWindowsOf(pid)) {
        const QSize size = WindowSize(window);
        const QPoint position = WindowPosition(window);
        windows << QStringLiteral("%1x%2 at %3,%4").arg(size.width()).arg(size.height()).arg(position.x()).arg(position.y());
    }
    // Both texts go in through one arg call, so a percent sign and digit inside the log are not
    // taken for a place to fill. The running state prints as 1 or 0.
    return QStringLiteral("running %1, windows [%2], log ends:\n%3")
        .arg(Running(pid))
        .arg(windows.join(QStringLiteral(", ")), log.right(3000));
}

int PixelsOf(const QImage &image, const QColor &colour)
{
    int found = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            found += image.pixelColor(x, y) == colour;
    // Just the exact colour counts, so blended edge pixels of a shape or letter are left out.
    return found;
}

bool AllColoured(const QImage &shot, const QList<QRect> &places, const QPoint &corner, int least)
{
    for (const QRect &place : places) {
        // With the window's corner at 100,50, a place at 36,137 is cut from 136,187 of the shot.
        // Parts beyond the image come out blank and add nothing to the count.
        if (ColouredPixels(shot.copy(place.translated(corner))) < least)
            return false;
    }
    return true;
}

int DistinctColours(const QImage &image)
{
    QSet<QRgb> colours;
    // One pixel in sixteen is looked at, 625 for a 100 x 100 image, so the result is a lower
    // bound.
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4)
            colours.insert(image.pixel(x, y));
    return colours.size();
}

QImage GrabScreen()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
}

quint32 LoginWindowOf(qint64 shell)
{
    // The list is assigned inside the condition, so the windows checked below are the ones that
    // ended the wait.
    QList<quint32> windows;
    (void)QTest::qWaitFor([&] { return (windows = ShownWindowsOf(shell)).size() == 1; }, kStartTimeoutMs);
    if (windows.size() != 1) {
        // Which way it failed tells a slow start from a second window or an early end.
        qWarning("no single login window after %d ms: %d shown, shell %s", kStartTimeoutMs, int(windows.size()),
                 Running(shell) ? "running" : "ended");
        return 0;
    }
    // The card stands once it has been painted.
    QTest::qWait(500);
    return windows.first();
}

void TakeFocus(QWidget &decoy)
{
    decoy.setWindowTitle(QStringLiteral("decoy"));
    decoy.setGeometry(40, 40, 200, 120);
    decoy.show();
    // The X server refuses the focus to a window that is not viewable, so exposure comes first.
    QVERIFY(QTest::qWaitForWindowExposed(&decoy));
    Focus(quint32(decoy.winId()));
    QTRY_COMPARE(FocusedWindow(), quint32(decoy.winId()));
}

void CloseMessageCentre(qint64 shell, const QString &screenshot)
{
    QList<quint32> windows;
    QTRY_VERIFY_WITH_TIMEOUT((windows = ShownWindowsOf(shell)).size() == 2, 10000);
    QTest::qWait(300);
    QVERIFY(GrabScreen().save(ScreenshotPath(screenshot)));
    const auto centre = std::find_if(windows.begin(), windows.end(),
                                     [](quint32 window) { return WindowSize(window) != kMainWindowSize; });
    QVERIFY(centre != windows.end());
    // The key press goes to whichever window has the focus, so the centre must have it before
    // Escape.
    Focus(*centre);
    Press(QStringLiteral("Escape"));
    QTRY_COMPARE_WITH_TIMEOUT(ShownWindowsOf(shell).size(), 1, 10000);
}

} // namespace shellscreen
} // namespace test
} // namespace Zentrova
