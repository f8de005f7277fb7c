/*
 * Tests the windows inside the plug-in area: dragging, maximising, the title bar, content
 * replacement and the tab bar. Most window tests build a real MdiSubWindow in a fresh 800 x 600
 * area through AddWindow, then feed it synthetic mouse events or click its title bar buttons and
 * compare the geometry. A drag is a PressTitle followed by moves whose distance is counted from
 * the global position of the press. Title bar and tab bar tests create those widgets alone,
 * without an area.
 */
#include "shell/pluginui/MdiSubWindow.h"
#include "shell/pluginui/QSubWindowTitleBar.h"
#include "shell/pluginui/SubWindowTabBar.h"
#include "shell/pluginui/ZVMdiArea.h"
#include "support/FakeSkinFolder.h"
#include "support/TestPaths.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QResource>
#include <QSignalSpy>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QtTest>

using Zentrova::Plugin::MdiSubWindow;
using Zentrova::Plugin::QSubWindowTitleBar;
using Zentrova::Plugin::SubWindowTabBar;
using Zentrova::Plugin::ZVMdiArea;
using Zentrova::test::FakeSkinFolder;

namespace {

// Expected positions below are worked out from this size, so a change here moves the limits of the
// drag and restore tests.
const QSize kAreaSize(800, 600);
// A point inside the title area, and the global position the drags start from.
const QPoint kGrip(60, 12);
// Need not match where the window really is on the screen: the tests rely only on the difference
// between this point and later ones.
const QPoint kGlobalGrip(1000, 1000);

// Delivers one mouse event straight to the target and returns after it was handled. Nothing moves
// the real cursor, so local and global positions are independent and may even contradict each
// other.
void SendMouse(QWidget *target, QEvent::Type type, Qt::MouseButton button, const QPoint &local,
               const QPoint &global)
{
    // As in real events, the buttons held no longer include the one just released, while during a
    // move they are the only sign of a drag.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    // A move is not caused by a button, so it names none and shows the pressed one only in the
    // held set.
    QMouseEvent event(type, local, global, type == QEvent::MouseMove ? Qt::NoButton : button, held,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// Searches all levels below the bar by object name. An unknown name gives null, which the callers
// don't check.
QPushButton *Button(QWidget *bar, const char *name)
{
    return bar->findChild<QPushButton *>(QLatin1String(name));
}

// A red picture, named as markup would name it.
QString RedPictureMarkup()
{
    // The picture's bytes are in the markup itself, so a label that took it as rich text could
    // draw it without any file or network.
    return QStringLiteral("<img src=\"data:image/png;base64,%1\">")
        .arg(QString::fromLatin1(FakeSkinFolder::Png(0xff0000, 16).toBase64()));
}

// Renders the widget and counts pixels that are exactly opaque red; blended shades are not
// counted. Zero means the red test picture was not drawn.
int RedPixels(QWidget *widget)
{
    const QImage shown = widget->grab().toImage();
    int count = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x)
            count += shown.pixel(x, y) == QColor(Qt::red).rgb() ? 1 : 0;
    }
    return count;
}

} // namespace

class tst_SubWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void dragStopsInsideTheArea_data();
    void dragStopsInsideTheArea();
    void largerWindowShrinksOnTheFirstMove();
    void releaseAboveTheTopMaximisesOnlyWithTheFlag_data();
    void releaseAboveTheTopMaximisesOnlyWithTheFlag();
    void draggingAMaximisedTitleRestoresUnderTheCursor_data();
    void draggingAMaximisedTitleRestoresUnderTheCursor();
    void restoreButtonTogglesAndRestoresTheNormalGeometry();
    void restoringWithoutNormalGeometryKeepsTheGeometry();
    void maximisedWindowFollowsTheArea();
    void contentKeepsItsMinimumAsFarAsTheAreaHasRoom();
    void pressOutsideTheTitleDoesNotDrag();
    void titleBarTakesTheContentsTitleAndButtons_data();
    void titleBarTakesTheContentsTitleAndButtons();
    void titleShowsTheNameAsWritten_data();
    void titleShowsTheNameAsWritten();
    void setButtonsHidesWhatTheFlagsLack_data();
    void setButtonsHidesWhatTheFlagsLack();
    void titleBarButtonsSpeakOnlyInsideAWindow();
    void stateChangesTheRestoreButton();
    void newContentReplacesAndDeletesTheOld();
    void closingReportsAndDeletesTheWindow();
    void areaReportsItsSize();
    void pressOnTheCurrentTabIsReported();
    void rightPressLeavesTheTabs();
    void indexOfTabFindsTheText();

private:
    // The returned window belongs to the area and goes with it in cleanup, unless it is closed
    // before.
    MdiSubWindow *AddWindow(const QRect &geometry, Qt::WindowFlags contentFlags = Qt::WindowFlags());
    void PressTitle(MdiSubWindow *window);

    ZVMdiArea *m_area = nullptr;
};

void tst_SubWindows::initTestCase()
{
    QVERIFY(QResource::registerResource(Zentrova::test::AppDir() + "/skins/default/resource.rcc"));
}

void tst_SubWindows::init()
{
    m_area = new ZVMdiArea;
    // Without a frame the viewport is as large as the area, so a maximised window is expected to
    // measure exactly 800 x 600.
    m_area->setFrameShape(QFrame::NoFrame);
    m_area->resize(kAreaSize);
    m_area->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_area));
}

void tst_SubWindows::cleanup()
{
    delete m_area;
    m_area = nullptr;
}

MdiSubWindow *tst_SubWindows::AddWindow(const QRect &geometry, Qt::WindowFlags contentFlags)
{
    // Made inside the area, as the home page does: the title bar's buttons speak only there.
    auto *window = new MdiSubWindow(m_area);
    auto *content = new QLabel(QStringLiteral("内容"));
    // Title and flags are set before the content is handed over, because the title bar takes its
    // text and its choice of buttons from them.
    content->setWindowTitle(QStringLiteral("示例插件"));
    content->setWindowFlags(contentFlags);
    window->SetContentWidget(content);
    window->CreateTitleBar(false);
    m_area->addSubWindow(window);
    window->show();
    // Comes after adding and showing, since the area may place and size a window itself at those
    // steps; set earlier, the geometry might not last.
    window->setGeometry(geometry);
    QCoreApplication::processEvents();
    return window;
}

// First half of every drag by the normal title. The moves that follow add their offset to the same
// global point.
void tst_SubWindows::PressTitle(MdiSubWindow *window)
{
    SendMouse(window, QEvent::MouseButtonPress, Qt::LeftButton, kGrip, kGlobalGrip);
}

void tst_SubWindows::dragStopsInsideTheArea_data()
{
    QTest::addColumn<QPoint>("moveBy");
    QTest::addColumn<QPoint>("expected");
    // Gives 800 - 1 - 300 = 499 and 600 - 1 - 200 = 399: the window stops one pixel before the
    // right and bottom edges.
    const QPoint lastFit(kAreaSize.width() - 1 - 300, kAreaSize.height() - 1 - 200);
    QTest::newRow("left and top stop at 0") << QPoint(-5000, -5000) << QPoint(0, 0);
    QTest::newRow("right and bottom stop a pixel short") << QPoint(5000, 5000) << lastFit;
    // From the start at 100, 100 the offset leads to 100 + 30 and 100 + 40, away from all limits.
    QTest::newRow("inside moves freely") << QPoint(30, 40) << QPoint(130, 140);
}

void tst_SubWindows::dragStopsInsideTheArea()
{
    QFETCH(QPoint, moveBy);
    QFETCH(QPoint, expected);
    MdiSubWindow *window = AddWindow(QRect(100, 100, 300, 200));
    PressTitle(window);
    SendMouse(window, QEvent::MouseMove, Qt::LeftButton, kGrip, kGlobalGrip + moveBy);
    QCOMPARE(window->pos(), expected);
    QCOMPARE(window->size(), QSize(300, 200));
}

void tst_SubWindows::largerWindowShrinksOnTheFirstMove()
{
    // The window exceeds the area both ways, so it has to be cut down to 800 x 600 before its
    // position is limited. The usual right limit would then be 800 - 1 - 800 = -1, yet the window
    // must stay at 0.
    MdiSubWindow *window = AddWindow(QRect(0, 0, 1200, 900));
    PressTitle(window);
    SendMouse(window, QEvent::MouseMove, Qt::LeftButton, kGrip, kGlobalGrip + QPoint(1, 1));
    QCOMPARE(window->size(), kAreaSize);
    QCOMPARE(window->pos(), QPoint(0, 0));
}

void tst_SubWindows::releaseAboveTheTopMaximisesOnlyWithTheFlag_data()
{
    QTest::addColumn<bool>("maximiseFlag");
    QTest::newRow("with the maximise flag") << true;
    QTest::newRow("without") << false;
}

void tst_SubWindows::releaseAboveTheTopMaximisesOnlyWithTheFlag()
{
    QFETCH(bool, maximiseFlag);
    // The case without the flag still names the close button, because empty flags count as having
    // all three buttons and would not stand for a missing maximise button.
    const Qt::WindowFlags flags = maximiseFlag ? Qt::WindowMaximizeButtonHint : Qt::WindowCloseButtonHint;
    MdiSubWindow *window = AddWindow(QRect(100, 100, 300, 200), flags);
    PressTitle(window);
    // The wanted top is 100 - 500 = -400, held at 0. Reaching the top is not enough to maximise;
    // that is left to the release.
    SendMouse(window, QEvent::MouseMove, Qt::LeftButton, kGrip, kGlobalGrip - QPoint(0, 500));
    QCOMPARE(window->pos().y(), 0);
    // The local y of -5 puts the release above the window, whose top already touches the top of
    // the area.
    SendMouse(window, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(kGrip.x(), -5), QPoint());
    QCOMPARE(window->IsNormalState(), !maximiseFlag);
    // Without the flag the window only has to differ from the full area; with it, it has to fill
    // the area exactly.
    QCOMPARE(window->geometry() == QRect(QPoint(0, 0), kAreaSize), maximiseFlag);
}

void tst_SubWindows::draggingAMaximisedTitleRestoresUnderTheCursor_data()
{
    QTest::addColumn<int>("cursorX");
    QTest::addColumn<int>("expectedLeft");
    QTest::addColumn<int>("leftAfterMove");
    // The restored window is 300 wide: half is 150. A normal drag keeps the
    // last column one pixel short of the right edge.
    QTest::newRow("left half, past half the width") << 250 << 100 << 100;
    // The window is centred under the cursor where it can be: 250 - 150 = 100 in the row above,
    // while here 100 - 150 = -50 is raised to 0.
    QTest::newRow("left half, near the edge") << 100 << 0 << 0;
    QTest::newRow("right half, room for half") << 500 << 350 << 350;
    // Centring would give 700 - 150 = 550 and a right edge of 850, so the window is set flush at
    // 800 - 300 = 500. The next move applies the normal limit and takes it to 499.
    QTest::newRow("near the right edge: flush") << 700 << kAreaSize.width() - 300 << kAreaSize.width() - 301;
}

void tst_SubWindows::draggingAMaximisedTitleRestoresUnderTheCursor()
{
    QFETCH(int, cursorX);
    QFETCH(int, expectedLeft);
    QFETCH(int, leftAfterMove);
    MdiSubWindow *window = AddWindow(QRect(100, 100, 300, 200));
    // Maximising stores the 300 x 200 geometry, from which the drag later takes the size to
    // restore.
    window->MaxNormalChange();
    QVERIFY(!window->IsNormalState());
    const QPoint grip(cursorX, 12);
    SendMouse(window, QEvent::MouseButtonPress, Qt::LeftButton, grip, kGlobalGrip);
    // The cursor has not moved since the press, so this event shows the restored position alone,
    // with no drag distance mixed in.
    SendMouse(window, QEvent::MouseMove, Qt::LeftButton, grip, kGlobalGrip);
    QVERIFY(window->IsNormalState());
    QCOMPARE(window->geometry(), QRect(expectedLeft, 0, 300, 200));
    // Dragging goes on from there, relative to the restored window.
    SendMouse(window, QEvent::MouseMove, Qt::LeftButton, grip, kGlobalGrip + QPoint(0, 50));
    // The top was 0 after restoring and the cursor went down by 50. A drag still measured from the
    // maximised window would not give these numbers.
    QCOMPARE(window->pos(), QPoint(leftAfterMove, 50));
}

void tst_SubWindows::restoreButtonTogglesAndRestoresTheNormalGeometry()
{
    MdiSubWindow *window = AddWindow(QRect(100, 100, 300, 200));
    QPushButton *restore = Button(window->TitleBar(), "RestoreBtn");
    restore->click();
    QCOMPARE(window->geometry(), QRect(QPoint(0, 0), kAreaSize));
    QVERIFY(!window->IsNormalState());
    // Maximised here means filling the area and a state of the window's own. Qt's maximised flag
    // stays clear, so code has to ask IsNormalState and not windowState.
    QCOMPARE(window->windowState() & Qt::WindowMaximized, Qt::WindowStates());
    restore->click();
    QCOMPARE(window->geometry(), QRect(100, 100, 300, 200));
    QVERIFY(window->IsNormalState());
}

void tst_SubWindows::restoringWithoutNormalGeometryKeepsTheGeometry()
{
    MdiSubWindow *window = AddWindow(QRect(100, 100, 300, 200));
    // Only the title bar is told that the window is maximised, so no normal geometry was ever
    // stored. The toggle then takes the restoring path with nothing to restore.
    window->TitleBar()->SetNormalState(false);
    // Has to come before the call. It also makes the message part of the test, which fails if the
    // message is not printed.
    QTest::ignoreMessage(QtDebugMsg, "m_rectNormal is not valid");
    window->MaxNormalChange();
    QCOMPARE(window->geometry(), QRect(100, 100, 300, 200));
    QVERIFY(window->IsNormalState());
}

void tst_SubWindows::maximisedWindowFollowsTheArea()
{
    MdiSubWindow *window = AddWindow(QRect(100, 100, 300, 200));
    // The test makes this connection itself; the window follows the area only while something
    // links the two.
    connect(m_area, &ZVMdiArea::AreaSizeChanged, window, &MdiSubWindow::AdjustToArea);
    window->ShowMaximized();
    QCOMPARE(window->geometry(), QRect(QPoint(0, 0), kAreaSize));
    m_area->resize(900, 650);
    // Polls, because the new size goes through the area's signal and may need the event loop.
    QTRY_COMPARE(window->geometry(), QRect(0, 0, 900, 650));
    window->ShowNormal();
    QVERIFY(window->IsNormalState());
}

// A plug-in's minimum is taller than the area under the title bar: the
// content ends inside the window, and gets its minimum back in a larger area.
void tst_SubWindows::contentKeepsItsMinimumAsFarAsTheAreaHasRoom()
{
    MdiSubWindow *window = AddWindow(QRect(100, 100, 300, 200));
    connect(m_area, &ZVMdiArea::AreaSizeChanged, window, &MdiSubWindow::AdjustToArea);
    auto *content = new QLabel(QStringLiteral("商品管理"));
    // 1200 is wider than the area, and 600 plus the title bar is taller than it, so the minimum
    // can't be met at first in either direction.
    content->setMinimumSize(1200, 600);
    window->SetContentWidget(content);
    window->ShowMaximized();
    QCOMPARE(window->geometry(), QRect(QPoint(0, 0), kAreaSize));
    QTRY_VERIFY(content->isVisible());
    const int title = window->TitleBar()->minimumHeight();
    // The content takes what is left under the title bar, which is less than the minimum it asked
    // for.
    QTRY_COMPARE(content->geometry(), QRect(0, title, kAreaSize.width(), kAreaSize.height() - title));

    // Now there is room both ways: 1300 is more than 1200, and 900 less the title bar is still
    // more than 600.
    m_area->resize(1300, 900);
    QTRY_COMPARE(window->geometry(), QRect(0, 0, 1300, 900));
    QCOMPARE(content->minimumSize(), QSize(1200, 600));
}

void tst_SubWindows::pressOutsideTheTitleDoesNotDrag()
{
    MdiSubWindow *window = AddWindow(QRect(100, 100, 300, 200));
    // y = 100 lies below the title bar, which is at most 32 high, so the left press must not start
    // a drag. The second pair uses the title area but the right button. Either drag would have
    // moved the window to 150, 150.
    SendMouse(window, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(60, 100), kGlobalGrip);
    SendMouse(window, QEvent::MouseMove, Qt::LeftButton, QPoint(60, 100), kGlobalGrip + QPoint(50, 50));
    SendMouse(window, QEvent::MouseButtonPress, Qt::RightButton, kGrip, kGlobalGrip);
    SendMouse(window, QEvent::MouseMove, Qt::RightButton, kGrip, kGlobalGrip + QPoint(50, 50));
    QCOMPARE(window->pos(), QPoint(100, 100));
}

void tst_SubWindows::titleBarTakesTheContentsTitleAndButtons_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("closeShown");
    QTest::addColumn<bool>("restoreShown");
    QTest::addColumn<bool>("miniShown");
    QTest::newRow("no flags: all three") << 0 << true << true << true;
    QTest::newRow("close only") << int(Qt::WindowCloseButtonHint) << true << false << false;
    // A flag that names no button is treated like no flags at all, and the buttons stay.
    QTest::newRow("frameless: untouched") << int(Qt::FramelessWindowHint) << true << true << true;
}

void tst_SubWindows::titleBarTakesTheContentsTitleAndButtons()
{
    QFETCH(int, flags);
    QFETCH(bool, closeShown);
    QFETCH(bool, restoreShown);
    QFETCH(bool, miniShown);
    MdiSubWindow *window = AddWindow(QRect(100, 100, 300, 200), Qt::WindowFlags(flags));
    QWidget *bar = window->TitleBar();
    QCOMPARE(bar->findChild<QLabel *>(QStringLiteral("Title_label"))->text(), QStringLiteral("示例插件"));
    // isVisible is true only if all parents are shown too, so these checks depend on AddWindow
    // having shown the window in a visible area.
    QCOMPARE(Button(bar, "CloseBtn")->isVisible(), closeShown);
    QCOMPARE(Button(bar, "RestoreBtn")->isVisible(), restoreShown);
    QCOMPARE(Button(bar, "MiniBtn")->isVisible(), miniShown);
}

void tst_SubWindows::titleShowsTheNameAsWritten_data()
{
    QTest::addColumn<QString>("title");
    QTest::newRow("plain") << "示例插件";
    QTest::newRow("bold") << "<b>示例插件</b>";
    // Read as rich text, this title would show a red picture before the name; as plain text it
    // shows the markup's characters.
    QTest::newRow("picture") << RedPictureMarkup() + "示例插件";
}

// A plug-in's name from the server: its characters, title and tip, with no
// picture decoded.
void tst_SubWindows::titleShowsTheNameAsWritten()
{
    QFETCH(QString, title);
    QSubWindowTitleBar bar;
    bar.show();
    bar.SetTitle(title);
    auto *label = bar.findChild<QLabel *>(QStringLiteral("Title_label"));
    QCOMPARE(label->text(), title);
    const QString tip = label->toolTip();
    // A tool tip chooses rich text by itself, so the title may be escaped in it. Converting such a
    // tip back must give every character: an unescaped bold title would lose its tags here and
    // fail.
    QCOMPARE(Qt::mightBeRichText(tip) ? QTextDocumentFragment::fromHtml(tip).toPlainText() : tip, title);
    QCOMPARE(RedPixels(label), 0);
}

void tst_SubWindows::setButtonsHidesWhatTheFlagsLack_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("closeShown");
    QTest::addColumn<bool>("restoreShown");
    QTest::addColumn<bool>("miniShown");
    QTest::newRow("0 changes nothing") << 0 << true << true << true;
    QTest::newRow("close only") << int(Qt::WindowCloseButtonHint) << true << false << false;
    // Named flags hide whatever they leave out, the close button included.
    QTest::newRow("minimise and maximise") << int(Qt::WindowMinMaxButtonsHint) << false << true << true;
}

void tst_SubWindows::setButtonsHidesWhatTheFlagsLack()
{
    QFETCH(int, flags);
    QFETCH(bool, closeShown);
    QFETCH(bool, restoreShown);
    QFETCH(bool, miniShown);
    QSubWindowTitleBar bar;
    // The bar is shown first, since the buttons of a hidden bar would all count as invisible.
    bar.show();
    bar.SetButtons(Qt::WindowFlags(flags));
    QCOMPARE(Button(&bar, "CloseBtn")->isVisible(), closeShown);
    QCOMPARE(Button(&bar, "RestoreBtn")->isVisible(), restoreShown);
    QCOMPARE(Button(&bar, "MiniBtn")->isVisible(), miniShown);
    QCOMPARE(bar.objectName(), QStringLiteral("SubWindowTitleBar"));
    QCOMPARE(bar.maximumHeight(), 32);
    QCOMPARE(Button(&bar, "CloseBtn")->size(), QSize(21, 18));
    QCOMPARE(Button(&bar, "CloseBtn")->toolTip(), QStringLiteral("关闭"));
    QCOMPARE(Button(&bar, "MiniBtn")->toolTip(), QStringLiteral("最小化"));
}

// The buttons signal only if the bar's parent has a parent itself. The first bar sits in middle,
// which sits in top; the second sits directly in top, and its close click stays silent.
void tst_SubWindows::titleBarButtonsSpeakOnlyInsideAWindow()
{
    QWidget top;
    QWidget middle(&top);
    // Parents are declared before their children, so the children are destroyed first and no
    // parent tries to delete a widget on the stack.
    QSubWindowTitleBar inside(&middle);
    QSubWindowTitleBar alone(&top);
    QSignalSpy insideClose(&inside, &QSubWindowTitleBar::CloseWindowSignal);
    QSignalSpy insideMini(&inside, &QSubWindowTitleBar::MiniWindowSignal);
    QSignalSpy insideRestore(&inside, &QSubWindowTitleBar::MaxNormalWindowSignal);
    QSignalSpy aloneClose(&alone, &QSubWindowTitleBar::CloseWindowSignal);
    for (QSubWindowTitleBar *bar : {&inside, &alone}) {
        for (const char *name : {"CloseBtn", "MiniBtn", "RestoreBtn"})
            Button(bar, name)->click();
    }
    QCOMPARE(insideClose.count(), 1);
    QCOMPARE(insideMini.count(), 1);
    QCOMPARE(insideRestore.count(), 1);
    QCOMPARE(aloneClose.count(), 0);
}

void tst_SubWindows::stateChangesTheRestoreButton()
{
    QSubWindowTitleBar bar;
    QPushButton *restore = Button(&bar, "RestoreBtn");
    // The button offers the opposite of the current state: a maximised window gets the restore tip
    // and picture, a normal one the maximise tip and picture.
    bar.SetNormalState(false);
    QCOMPARE(restore->toolTip(), QStringLiteral("还原"));
    QVERIFY(restore->styleSheet().contains(QStringLiteral("normalbtn_normal_white.png")));
    QVERIFY(bar.styleSheet().contains(QStringLiteral("#f5f5f5")));
    bar.SetNormalState(true);
    QCOMPARE(restore->toolTip(), QStringLiteral("最大化"));
    // Compares the style text literally, including the tab after the brace, so reformatting the
    // style sheet breaks this check.
    QVERIFY(restore->styleSheet().contains(QStringLiteral(":hover {\t background-image: url(:/images/maxbtn_hover.png)")));
    QVERIFY(bar.styleSheet().contains(QStringLiteral("title_subwindow.png")));
    QVERIFY(Button(&bar, "CloseBtn")->styleSheet().startsWith(QStringLiteral("QPushButton#CloseBtn{border-image:url(:images/")));
}

void tst_SubWindows::newContentReplacesAndDeletesTheOld()
{
    MdiSubWindow *window = AddWindow(QRect(100, 100, 300, 200));
    QPointer<QWidget> old = window->ContentWidget();
    auto *next = new QLabel(QStringLiteral("插件"));
    window->SetContentWidget(next);
    // Null without any event loop turn: the old content is deleted within the call, so nobody may
    // keep using it after setting a new one.
    QVERIFY(old.isNull());
    // The title bar has to stay first in the layout and the new content has to take the old one's
    // place below it.
    QCOMPARE(window->layout()->indexOf(window->TitleBar()), 0);
    QCOMPARE(window->layout()->indexOf(next), 1);
    // Null is allowed and leaves the window without content.
    window->SetContentWidget(nullptr);
    QCOMPARE(window->ContentWidget(), static_cast<QWidget *>(nullptr));
}

void tst_SubWindows::closingReportsAndDeletesTheWindow()
{
    QPointer<MdiSubWindow> window = AddWindow(QRect(100, 100, 300, 200));
    QSignalSpy closed(window.data(), &MdiSubWindow::subWindowCloseSignal);
    Button(window->TitleBar(), "CloseBtn")->click();
    // The signal is sent during the click, while the window itself goes only later from the event
    // loop, hence the polling below.
    QCOMPARE(closed.count(), 1);
    QTRY_VERIFY(window.isNull());
}

void tst_SubWindows::areaReportsItsSize()
{
    QSignalSpy sized(m_area, &ZVMdiArea::AreaSizeChanged);
    m_area->resize(640, 480);
    QTRY_VERIFY(!sized.isEmpty());
    // The last report counts, because one resize may lead to more than one signal.
    QCOMPARE(sized.last().at(0).toRect(), QRect(0, 0, 640, 480));
    QCOMPARE(m_area->background().color(), QColor(255, 255, 255, 204));
}

void tst_SubWindows::pressOnTheCurrentTabIsReported()
{
    SubWindowTabBar tabs;
    tabs.addTab(QStringLiteral("订单"));
    tabs.addTab(QStringLiteral("商品"));
    tabs.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tabs));
    QCOMPARE(tabs.height(), 45);
    QSignalSpy clicked(&tabs, &SubWindowTabBar::subTabClicked);
    // The first tab is current at the start, so this click only switches to the second and must
    // not be reported. The same click again meets the current tab, and that one is reported with
    // index 1.
    QTest::mouseClick(&tabs, Qt::LeftButton, Qt::NoModifier, tabs.tabRect(1).center());
    QCOMPARE(tabs.currentIndex(), 1);
    QVERIFY(clicked.isEmpty());
    QTest::mouseClick(&tabs, Qt::LeftButton, Qt::NoModifier, tabs.tabRect(1).center());
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).toInt(), 1);
}

void tst_SubWindows::rightPressLeavesTheTabs()
{
    SubWindowTabBar tabs;
    tabs.addTab(QStringLiteral("订单"));
    tabs.addTab(QStringLiteral("商品"));
    tabs.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tabs));
    QSignalSpy clicked(&tabs, &SubWindowTabBar::subTabClicked);
    // One right click goes to a tab that isn't current and one to the current tab, so neither
    // switching nor reporting may react to that button.
    QTest::mouseClick(&tabs, Qt::RightButton, Qt::NoModifier, tabs.tabRect(1).center());
    QTest::mouseClick(&tabs, Qt::RightButton, Qt::NoModifier, tabs.tabRect(0).center());
    QCOMPARE(tabs.currentIndex(), 0);
    QVERIFY(clicked.isEmpty());
}

void tst_SubWindows::indexOfTabFindsTheText()
{
    SubWindowTabBar tabs;
    tabs.addTab(QStringLiteral("订单"));
    tabs.addTab(QStringLiteral("商品"));
    QCOMPARE(tabs.IndexOfTab(QStringLiteral("商品")), 1);
    // A text that no tab carries gives -1, which callers have to check before using the index.
    QCOMPARE(tabs.IndexOfTab(QStringLiteral("库存")), -1);
}

// Creates the QApplication that widgets need and runs the slots. The include after it is required
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(tst_SubWindows)
#include "tst_SubWindows.moc"
