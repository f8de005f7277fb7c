#pragma once

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

class QWidget;

// What the shell program shows on the test's X display, found and driven
// from outside as a user would: xdotool's real key presses and clicks, the
// X server's window tree and screen grabs.
namespace Zentrova {
namespace test {
namespace shellscreen {

extern const QString kAccount;
extern const QString kShopName;
extern const int kStartTimeoutMs;
extern const QSize kMainWindowSize;
// The login card's fields, from the login window's corner.
extern const QPoint kPasswordField;
// The pictures of the tool column's buttons, from the main window's corner.
extern const QList<QRect> kToolPictures;
extern const int kLeastPicturePixels;

QByteArray ReadFile(const QString &path);
quint32 FocusedWindow();
// The process's own windows on the screen; native windows inside them (the
// plug-in area's sub-windows, which web plug-in hosts go into) are parts of those.
QList<quint32> VisibleWindowsOf(qint64 pid);
void Focus(quint32 window);
void Press(const QString &keys);
void Type(const QString &text);
// The pointer comes from elsewhere, so that the window under it sees it arrive.
void ClickAt(const QPoint &screenPos);
QPoint WindowPosition(quint32 window);
QSize WindowSize(quint32 window);
// The tray host embeds the shell's tray icon as a small window of the shell's own.
bool IsTrayIcon(quint32 window);
// The shell's shown windows beside its tray icon.
QList<quint32> ShownWindowsOf(qint64 pid);
// The main window among the shell's windows (a balloon may show beside it).
quint32 MainWindowOf(qint64 pid);
// Running processes of that program, by the file they run.
QList<qint64> ProcessesOf(const QString &program);
// Those of them that no other forked. Qt's D-Bus start in a shell forks a
// child that runs the shell's program, with its command line, until it execs
// dbus-launch (or ends when there is none).
QList<qint64> ShellsOf(const QString &program);
QByteArray CommandLineOf(qint64 pid);
bool Running(qint64 pid);
// What a shell shows and logged last, to tell a hung or ended shell from a
// slow or crowded screen when a wait gives up.
QString WindowsAndLogOf(qint64 pid, const QString &log);
int PixelsOf(const QImage &image, const QColor &colour);
// Whether each place shows at least that many pixels of a strong colour:
// pictures and figure rings, not the greys of texts, frames and backgrounds.
bool AllColoured(const QImage &shot, const QList<QRect> &places, const QPoint &corner, int least);
int DistinctColours(const QImage &image);
QImage GrabScreen();
// The login window once it shows: the shell's only window, 660 x 690 around the card.
quint32 LoginWindowOf(qint64 shell);
// A window of the test's own takes the focus, so that a raise is seen.
void TakeFocus(QWidget &decoy);
// The message centre is the shell's second window; Escape closes it.
void CloseMessageCentre(qint64 shell, const QString &screenshot);

} // namespace shellscreen
} // namespace test
} // namespace Zentrova
