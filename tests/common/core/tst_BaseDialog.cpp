/*
 * Checks the frameless dialogs that wrap a content widget: how title, buttons and limits follow
 * from the content, and how they move, resize, maximise and close. The small content classes
 * differ in size range, window hints and readiness to close, and a test picks the one whose traits
 * it needs. Drags go through SendMouse() as press, move and release, sent straight to the dialog
 * or its title, so no real cursor takes part. Geometry is compared to the pixel, so a changed
 * margin or rounding shows up here.
 */
#include "common/core/ui/BaseDialog.h"
#include "common/core/ui/BaseDialogTitle.h"
#include "common/core/ui/TransBaseDialog.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

using Zentrova::core::ui::BaseDialog;
using Zentrova::core::ui::BaseDialogTitle;
using Zentrova::core::ui::FramelessDialogBase;
using Zentrova::core::ui::TransBaseDialog;

namespace {

// Minimum and maximum size are equal and only the close hint is set, so its dialog can neither be
// resized nor maximised.
class FixedContent : public QFrame
{
public:
    explicit FixedContent(QWidget *parent)
        : QFrame(parent, Qt::WindowCloseButtonHint)
    {
        setFixedSize(300, 200);
        setWindowTitle(QStringLiteral("固定大小"));
    }
};

// A real span between minimum and maximum plus the min/max hints: its dialog is resizable and gets
// all three title buttons.
class RangeContent : public QFrame
{
public:
    explicit RangeContent(QWidget *parent)
        : QFrame(parent, Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)
    {
        setMinimumSize(300, 200);
        setMaximumSize(600, 450);
        resize(300, 200);
        setWindowTitle(QStringLiteral("可调大小"));
    }
};

// Refuses every close request, to show that the dialog around it then stays open.
class StubbornContent : public QFrame
{
public:
    explicit StubbornContent(QWidget *parent)
        : QFrame(parent, Qt::WindowCloseButtonHint)
    {
        resize(200, 100);
    }

protected:
    void closeEvent(QCloseEvent *event) override { event->ignore(); }
};

// Passes no content to InitUi(), which leaves a dialog of title and empty space only.
class EmptyDialog : public FramelessDialogBase
{
public:
    EmptyDialog()
        : FramelessDialogBase(nullptr, Variant::Plain)
    {
        InitUi(nullptr);
    }
};

// Mouse events at a screen position, delivered like Qt delivers them: to the
// widget under the cursor, propagating to its parents while ignored.
void SendMouse(QWidget *target, QEvent::Type type, const QPoint &global, bool leftHeld = true)
{
    // Follows Qt's convention: a move names no button but lists those held, and a release names
    // the left button but no longer lists it. A move with leftHeld false is therefore a plain
    // hover, which may change the cursor shape but must not drag.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = leftHeld && type != QEvent::MouseButtonRelease
                                      ? Qt::MouseButtons(Qt::LeftButton)
                                      : Qt::MouseButtons(Qt::NoButton);
    // The local position is worked out from where the target is now, so it stays right after the
    // dialog has moved in mid-drag. sendEvent() returns after handling, so callers can check the
    // geometry at once.
    QMouseEvent event(type, target->mapFromGlobal(global), global, button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// The area a maximised dialog is expected to fill, on the screen the widget is on.
QRect Available(QWidget *w)
{
    return w->screen()->availableGeometry();
}

} // namespace

class tst_BaseDialog : public QObject
{
    Q_OBJECT

private slots:
    void isValueInRange_data();
    void isValueInRange();
    void buildsTitleFromContent();
    void fixedContentNeverResizes();
    void leftEdgeResizeStaysWithinRange_data();
    void leftEdgeResizeStaysWithinRange();
    void pressOnTopRowMoves();
    void dropOnTopRowMaximisesWithHint_data();
    void dropOnTopRowMaximisesWithHint();
    void dragRestoresUnderCursor_data();
    void dragRestoresUnderCursor();
    void escapeClosesUnlessContentRefuses();
    void withoutContentOnlyCloseButton();
    void translucentVariant();
};

void tst_BaseDialog::isValueInRange_data()
{
    QTest::addColumn<int>("high");
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("inRange");
    // Both bounds count as inside: with 5 and 10, the values 5 and 10 pass while 4 and 11 fail.
    QTest::newRow("inside") << 10 << 5 << 7 << true;
    QTest::newRow("low bound") << 10 << 5 << 5 << true;
    QTest::newRow("high bound") << 10 << 5 << 10 << true;
    QTest::newRow("below") << 10 << 5 << 4 << false;
    QTest::newRow("above") << 10 << 5 << 11 << false;
    // Equal bounds make an empty range, so even 5 within 5 to 5 is refused.
    QTest::newRow("empty range") << 5 << 5 << 5 << false;
}

void tst_BaseDialog::isValueInRange()
{
    QFETCH(int, high);
    QFETCH(int, low);
    QFETCH(int, value);
    QFETCH(bool, inRange);
    // The upper bound is the first argument; swapping the two would turn the range round.
    QCOMPARE(FramelessDialogBase::IsValueInRange(high, low, value), inRange);
}

void tst_BaseDialog::buildsTitleFromContent()
{
    BaseDialog<RangeContent> dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("ui_baseDialog"));
    QVERIFY(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(dialog.windowModality(), Qt::WindowModal);
    // The content's minimum of 300 x 200 plus the margins checked next: 300 + 1 + 1 wide and 200 +
    // 0 + 1 high. The title's height is not part of it.
    QCOMPARE(dialog.minimumSize(), QSize(302, 201));
    QCOMPARE(dialog.layout()->contentsMargins(), QMargins(1, 0, 1, 1));
    // The lookup goes by object name, so the spelling here has to match the label's exactly;
    // otherwise findChild() returns null.
    QCOMPARE(dialog.Title()->findChild<QLabel *>(QStringLiteral("ui_baseDialogTitleLable"))->text(),
             QStringLiteral("可调大小"));
    QVERIFY(dialog.Title()->findChild<QPushButton *>(QStringLiteral("MiniBtn")));
    QVERIFY(dialog.Title()->findChild<QPushButton *>(QStringLiteral("MaxBtn")));
    QVERIFY(dialog.Title()->findChild<QPushButton *>(QStringLiteral("CloseBtn")));
    QVERIFY(dialog.IsResizable());
    // Without tracking, a widget receives moves only while a button is down, and hovering over the
    // content would go unnoticed.
    QVERIFY(dialog.Content()->hasMouseTracking());
}

void tst_BaseDialog::fixedContentNeverResizes()
{
    BaseDialog<FixedContent> dialog;
    QVERIFY(!dialog.IsResizable());
    dialog.show();
    dialog.move(100, 100);
    const QRect before = dialog.geometry();

    // x = 0 at half height is a point on the left edge, where a resizable dialog would show the
    // horizontal size cursor. Here neither the hover nor a 60 pixel drag may have any effect.
    const QPoint edge(0, before.height() / 2);
    SendMouse(&dialog, QEvent::MouseMove, dialog.mapToGlobal(edge), false);
    QCOMPARE(dialog.cursor().shape(), Qt::ArrowCursor);
    SendMouse(&dialog, QEvent::MouseButtonPress, dialog.mapToGlobal(edge));
    SendMouse(&dialog, QEvent::MouseMove, dialog.mapToGlobal(edge) - QPoint(60, 0));
    SendMouse(&dialog, QEvent::MouseButtonRelease, dialog.mapToGlobal(edge) - QPoint(60, 0));
    QCOMPARE(dialog.geometry(), before);
}

void tst_BaseDialog::leftEdgeResizeStaysWithinRange_data()
{
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("width");
    // dx is the cursor's way from the left edge, so negative values widen the dialog of 402. By
    // itself, -400 would give 802 and is cut to 500, while 300 would give 102 and is held at the
    // minimum of 302.
    QTest::newRow("grow") << -50 << 402 + 50;
    QTest::newRow("beyond maximum") << -400 << 500;
    QTest::newRow("below minimum") << 300 << 302;
}

void tst_BaseDialog::leftEdgeResizeStaysWithinRange()
{
    QFETCH(int, dx);
    QFETCH(int, width);
    BaseDialog<RangeContent> dialog;
    // Tighter than the content's own 600, so the cap of 500 in the data comes from the dialog.
    dialog.setMaximumSize(500, 500);
    dialog.show();
    dialog.setGeometry(200, 100, 402, 300);
    // The opposite edge is the anchor. In the "grow" row the left edge goes from 200 to 150 and
    // the right one stays at 200 + 402 - 1 = 601, also when the width is limited.
    const int right = dialog.geometry().right();

    const QPoint edge(0, 150);
    SendMouse(&dialog, QEvent::MouseMove, dialog.mapToGlobal(edge), false);
    QCOMPARE(dialog.cursor().shape(), Qt::SizeHorCursor);
    SendMouse(&dialog, QEvent::MouseButtonPress, dialog.mapToGlobal(edge));
    SendMouse(&dialog, QEvent::MouseMove, dialog.mapToGlobal(edge) + QPoint(dx, 0));
    // The edge is mapped afresh, so the release falls on the left edge where it lies after the
    // resize. The cursor shape must then return to the arrow.
    SendMouse(&dialog, QEvent::MouseButtonRelease, dialog.mapToGlobal(edge));

    QCOMPARE(dialog.geometry().width(), width);
    QCOMPARE(dialog.geometry().right(), right);
    QCOMPARE(dialog.cursor().shape(), Qt::ArrowCursor);
}

void tst_BaseDialog::pressOnTopRowMoves()
{
    BaseDialog<RangeContent> dialog;
    dialog.show();
    dialog.move(100, 120);
    BaseDialogTitle *title = dialog.Title();

    // The top row could be taken for a resize edge, but a press on the title there must move the
    // dialog: (100, 120) plus (30, 40) gives (130, 160).
    const QPoint top(150, 0);
    SendMouse(title, QEvent::MouseButtonPress, dialog.mapToGlobal(top));
    SendMouse(title, QEvent::MouseMove, dialog.mapToGlobal(top) + QPoint(30, 40));
    SendMouse(title, QEvent::MouseButtonRelease, dialog.mapToGlobal(top));

    QCOMPARE(dialog.pos(), QPoint(130, 160));
}

void tst_BaseDialog::dropOnTopRowMaximisesWithHint_data()
{
    QTest::addColumn<bool>("withHint");
    QTest::newRow("maximise hint") << true;
    QTest::newRow("close hint only") << false;
}

void tst_BaseDialog::dropOnTopRowMaximisesWithHint()
{
    QFETCH(bool, withHint);
    // The two dialog types share only their base class, so the owner holds and deletes them
    // through it.
    QScopedPointer<FramelessDialogBase> owner;
    if (withHint)
        owner.reset(new BaseDialog<RangeContent>);
    else
        owner.reset(new BaseDialog<FixedContent>);
    FramelessDialogBase &dialog = *owner;
    dialog.show();
    dialog.setGeometry(150, 200, 420, 320);
    BaseDialogTitle *title = dialog.Title();

    const QPoint grip(60, 10);
    const QPoint start = dialog.mapToGlobal(grip);
    // Row 0 of the screen is what triggers maximising. The cursor travels from (210, 210) to (230,
    // 0), which carries the dialog from (150, 200) to (170, -10).
    const QPoint drop(start.x() + 20, 0);
    SendMouse(title, QEvent::MouseButtonPress, start);
    SendMouse(title, QEvent::MouseMove, drop);
    // Taken before the release, since that is the step that may maximise.
    const QRect dropped = dialog.frameGeometry();
    SendMouse(title, QEvent::MouseButtonRelease, drop);

    QCOMPARE(title->IsMaximized(), withHint);
    if (!withHint) {
        // Without the maximise hint, a drop on the top row is an ordinary end of a move.
        QCOMPARE(dialog.frameGeometry(), dropped);
        return;
    }
    QCOMPARE(dialog.geometry(), Available(&dialog));
    auto *maxButton = title->findChild<QPushButton *>(QStringLiteral("MaxBtn"));
    QCOMPARE(maxButton->toolTip(), QStringLiteral("还原"));

    maxButton->click();
    QVERIFY(!title->IsMaximized());
    // Restoring brings back the place where the dialog was dropped, not the one where the drag
    // began.
    QCOMPARE(dialog.frameGeometry(), dropped);
    QCOMPARE(maxButton->toolTip(), QStringLiteral("最大化"));
    QVERIFY(maxButton->styleSheet().contains(QStringLiteral(":/images/maxbtn_normal.png")));
}

void tst_BaseDialog::dragRestoresUnderCursor_data()
{
    QTest::addColumn<double>("fraction");
    QTest::addColumn<QString>("expect");
    // The fraction is where along the maximised width the title is grabbed. On an area 800 wide
    // starting at 0, with a normal width of 400, 0.4 gives 320 - 200 = 120, centred under the
    // cursor. 0.05 would give -160 and is held at the left edge; 0.95 would give 560 and is held
    // at 400.
    QTest::newRow("near left edge") << 0.05 << "left";
    QTest::newRow("left half") << 0.4 << "centred";
    QTest::newRow("right half") << 0.6 << "centred";
    QTest::newRow("near right edge") << 0.95 << "right";
}

void tst_BaseDialog::dragRestoresUnderCursor()
{
    QFETCH(double, fraction);
    QFETCH(QString, expect);
    BaseDialog<RangeContent> dialog;
    dialog.show();
    const QRect normal(120, 90, 400, 300);
    dialog.setGeometry(normal);
    // Maximising stores the geometry set just before, which the drag below has to bring back.
    dialog.Title()->ToggleMaximized();
    const QRect area = Available(&dialog);
    QCOMPARE(dialog.geometry(), area);

    BaseDialogTitle *title = dialog.Title();
    const QPoint grip(int(area.width() * fraction), 12);
    const QPoint global = dialog.mapToGlobal(grip);
    SendMouse(title, QEvent::MouseButtonPress, global);
    // The move covers no distance: a move with the button held is enough to restore the dialog.
    SendMouse(title, QEvent::MouseMove, global);

    int x = area.left() + grip.x() - normal.width() / 2;
    if (expect == QLatin1String("left"))
        x = area.left();
    else if (expect == QLatin1String("right"))
        x = area.right() - normal.width() + 1;
    // The restored dialog sits at y = 0, so the grip at y = 12 is still on the title and the drag
    // can continue.
    QCOMPARE(dialog.geometry(), QRect(x, 0, normal.width(), normal.height()));
    QVERIFY(!title->IsMaximized());
    QCOMPARE(title->findChild<QPushButton *>(QStringLiteral("MaxBtn"))->toolTip(), QStringLiteral("最大化"));

    // The drag goes on from where the cursor holds the restored dialog.
    SendMouse(title, QEvent::MouseMove, global + QPoint(10, 30));
    QCOMPARE(dialog.pos(), QPoint(x + 10, 30));
}

void tst_BaseDialog::escapeClosesUnlessContentRefuses()
{
    BaseDialog<FixedContent> dialog;
    dialog.show();
    // The key goes to the content, not the dialog, so it has to travel up to the parent to take
    // effect.
    QTest::keyClick(dialog.Content(), Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));

    // Escape and the close button both have to respect the content's refusal, so each is tried on
    // the same dialog.
    BaseDialog<StubbornContent> stubborn;
    stubborn.show();
    QTest::keyClick(stubborn.Content(), Qt::Key_Escape);
    QVERIFY(stubborn.isVisible());
    stubborn.Title()->findChild<QPushButton *>(QStringLiteral("CloseBtn"))->click();
    QVERIFY(stubborn.isVisible());
}

void tst_BaseDialog::withoutContentOnlyCloseButton()
{
    EmptyDialog dialog;
    QVERIFY(dialog.Title()->findChild<QPushButton *>(QStringLiteral("CloseBtn")));
    QVERIFY(!dialog.Title()->findChild<QPushButton *>(QStringLiteral("MaxBtn")));
    QVERIFY(!dialog.Title()->findChild<QPushButton *>(QStringLiteral("MiniBtn")));
    QVERIFY(!dialog.IsResizable());
    // A spacer takes the content's place as the second layout item, below the title.
    QCOMPARE(dialog.layout()->count(), 2);
    QVERIFY(dialog.layout()->itemAt(1)->spacerItem());
    dialog.show();
    dialog.Title()->findChild<QPushButton *>(QStringLiteral("CloseBtn"))->click();
    QVERIFY(!dialog.isVisible());
}

void tst_BaseDialog::translucentVariant()
{
    TransBaseDialog<RangeContent> dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("ui_TransBaseDialog"));
    QCOMPARE(dialog.minimumSize(), QSize(304, 200));
    // The offscreen platform blends: the margin and shadow are chosen at show time.
    QVERIFY(!dialog.DrawsShadow());
    dialog.show();
    QVERIFY(dialog.DrawsShadow());
    QVERIFY(dialog.testAttribute(Qt::WA_TranslucentBackground));
    QCOMPARE(dialog.layout()->contentsMargins(), QMargins(10, 10, 10, 9));
    dialog.setGeometry(100, 100, 420, 320);

    // The 3-pixel band finds the edge from just inside the frame.
    const QPoint nearRight(dialog.width() - 2, 160);
    SendMouse(&dialog, QEvent::MouseMove, dialog.mapToGlobal(nearRight), false);
    QCOMPARE(dialog.cursor().shape(), Qt::SizeHorCursor);
    SendMouse(&dialog, QEvent::MouseButtonPress, dialog.mapToGlobal(nearRight));
    // The edge goes to the cursor instead of adding the distance travelled. The press is at 518
    // and the move ends at 559, which is 41 further, yet the width grows by 40: column 559 becomes
    // the last one, and 100 + 460 - 1 = 559.
    SendMouse(&dialog, QEvent::MouseMove, QPoint(dialog.geometry().left() + 459, 260));
    SendMouse(&dialog, QEvent::MouseButtonRelease, QPoint(dialog.geometry().left() + 459, 260));
    QCOMPARE(dialog.geometry(), QRect(100, 100, 460, 320));
}

QTEST_MAIN(tst_BaseDialog)
#include "tst_BaseDialog.moc"
