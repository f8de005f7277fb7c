/*
 * Drives a borderless dialog around one content widget, doing by hand the moving, edge resizing,
 * framing and closing that a native frame would give. InitUi builds the title bar and layout and
 * has to run before the first show, because setVisible then picks shadow or plain frame and
 * UseShadow rewrites the margins of that layout. Mouse moves without a drag set the edge flags, a
 * press chooses between moving and resizing, later moves act on that choice and the release clears
 * it. Closing is passed to the content, which can refuse.
 */
#include "common/core/ui/FramelessDialogBase.h"

#include "common/core/ui/BaseDialogTitle.h"
#include "common/core/ui/SkinLooks.h"
#include "common/core/ui/WindowShadow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLayout>
#include <QPainter>
#include <QPolygon>
#include <QVBoxLayout>
#include <qdrawutil.h>

namespace Zentrova {
namespace core {
namespace ui {

namespace {

const int kTitleBandHeight = 40;
// The background picture's corners, with the shadow's rounding, keep their
// size; its edges and middle stretch. A small picture then serves every
// dialog size, and the first paint need not decode a window-sized one.
const int kBackgroundCorner = 20;

Qt::CursorShape EdgeCursor(bool left, bool right, bool top, bool bottom)
{
    // Corners come before single sides, since a corner has two flags set: left and bottom tested
    // as left alone would show the horizontal cursor.
    if ((left && bottom) || (right && top))
        return Qt::SizeBDiagCursor;
    if ((left && top) || (right && bottom))
        return Qt::SizeFDiagCursor;
    if (left || right)
        return Qt::SizeHorCursor;
    if (top || bottom)
        return Qt::SizeVerCursor;
    return Qt::ArrowCursor;
}

// Moves the edge at `moving` towards `target` while the length measured from
// the fixed edge stays within [low, high]; otherwise pins it to the bound.
int ClampedEdge(int fixed, int target, int length, int low, int high, int direction)
{
    if (FramelessDialogBase::IsValueInRange(high, low, length))
        return target;
    // Example: right edge fixed at 499, width limits 200 to 800, cursor at 400. The length is 100,
    // so the bound is 200 and the left edge lands on 499 - 199 = 300, which makes the dialog
    // exactly 200 wide.
    const int bound = length > high ? high : low;
    return fixed + direction * (bound - 1);
}

} // namespace

FramelessDialogBase::FramelessDialogBase(QWidget *parent, Variant variant)
    : QDialog(parent)
    , m_variant(variant)
{
    setObjectName(IsTranslucent() ? QStringLiteral("ui_TransBaseDialog")
                                  : QStringLiteral("ui_baseDialog"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // Moves must arrive with no button held, because UpdateHoverEdges has to set the edge flags
    // before the press that starts a resize.
    setAttribute(Qt::WA_MouseTracking);
    setWindowModality(Qt::WindowModal);
}

FramelessDialogBase::~FramelessDialogBase()
{
    // Forget the content before deleting it: a content that closes its dialog
    // on destruction must not reach itself through closeEvent.
    QWidget *content = m_pContent;
    m_pContent = nullptr;
    if (content) {
        content->removeEventFilter(this);
        delete content;
    }
}

bool FramelessDialogBase::IsValueInRange(int high, int low, int value)
{
    // A range of one value counts as empty: with both bounds at 300 even 300 is refused, and
    // ClampedEdge then pins the edge to that single size.
    return high > low && value >= low && value <= high;
}

void FramelessDialogBase::InitUi(QWidget *content)
{
    m_pContent = content;
    if (m_pContent) {
        m_pContent->installEventFilter(this);
        // Kept beyond building the title bar: mouseReleaseEvent looks here for the maximize hint.
        // With no content the member keeps its close button default.
        m_contentFlags = m_pContent->windowFlags();
    }

    m_pTitle = new BaseDialogTitle(this, m_contentFlags);
    m_pTitle->setFocusPolicy(Qt::NoFocus);

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    // The free pixel at the sides and bottom keeps the child widgets off the line that
    // PaintPlainFrame draws there.
    layout->setContentsMargins(1, 0, 1, 1);
    layout->setObjectName(QStringLiteral("pContentVLayout"));
    layout->addWidget(m_pTitle);

    if (!m_pContent) {
        // The spacer holds the title bar at the top. Leaving here also keeps the dialog not
        // resizable and sets no minimum size.
        layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
        return;
    }
    m_pContent->setAttribute(Qt::WA_MouseTracking);
    layout->addWidget(m_pContent);

    // The layout has not run yet, so this is still the size the content was built with. It becomes
    // the floor for ResizeTo: 400 by 300 gives a plain dialog a minimum of 402 by 301.
    const QRect contentRect = m_pContent->geometry();
    m_contentSize = contentRect.size();
    if (IsTranslucent())
        setMinimumSize(contentRect.width() + 4, contentRect.height());
    else
        setMinimumSize(contentRect.width() + 2, contentRect.height() + 1);

    m_pTitle->SetTitle(m_pContent->windowTitle());
    m_pTitle->SetIcon(QIcon(SkinLogoPath()), 24);
    // Content with equal minimum and maximum sizes is fixed, and so is its dialog. This overwrites
    // an earlier SetResizable, so owners must call that after InitUi.
    m_bResizable = m_pContent->minimumSize() != m_pContent->maximumSize();
}

// The native window's kind (with or without an alpha channel) is fixed when
// it is created, so the choice is made just before that.
void FramelessDialogBase::setVisible(bool visible)
{
    // The attribute is set once the native window exists, so showing the dialog again keeps the
    // first choice.
    if (visible && IsTranslucent() && !testAttribute(Qt::WA_WState_Created))
        UseShadow(CanDrawWindowShadow());
    // Closing the dialog closed its content too; a dialog kept for reuse
    // shows it again.
    if (visible && m_pContent && m_pContent->isHidden())
        m_pContent->show();
    QDialog::setVisible(visible);
}

// Without a shadow the translucent variant keeps its look inside a plain
// one-pixel frame, as the plain variant has.
void FramelessDialogBase::UseShadow(bool shadow)
{
    m_bShadow = shadow;
    setAttribute(Qt::WA_TranslucentBackground, shadow);
    if (!layout())
        return;
    if (shadow) {
        layout()->setContentsMargins(10, 10, 10, 9);
        return;
    }
    // The frame takes one pixel a side where the shadow took ten.
    layout()->setContentsMargins(1, 1, 1, 1);
    if (m_pContent)
        setMinimumSize(m_contentSize.width() + 2, m_contentSize.height());
}

int FramelessDialogBase::ResizeBand() const
{
    return IsTranslucent() ? 3 : 0;
}

QRect FramelessDialogBase::TitlePressArea() const
{
    // Without a title bar the rectangle is empty and contains no point. The three pixels cut off
    // at the left, top and right leave presses there to resizing.
    const QRect area = m_pTitle ? m_pTitle->geometry() : QRect();
    return IsTranslucent() ? area.adjusted(3, 3, -3, 0) : area;
}

bool FramelessDialogBase::eventFilter(QObject *watched, QEvent *event)
{
    // Goes through close() so that closeEvent asks the content first, and returns true so that the
    // key travels no further.
    if (m_pContent && watched == m_pContent && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void FramelessDialogBase::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (TitlePressArea().contains(event->pos())) {
        m_bMoving = true;
        // Distance from the dialog's corner to the cursor; mouseMoveEvent subtracts it again, so
        // the grabbed point stays under the cursor.
        m_dragOffset = event->globalPos() - frameGeometry().topLeft();
    } else {
        // Set wherever the press falls outside the title. With no edge flag set, ResizeTo leaves
        // the geometry as it was.
        m_bResizing = true;
    }
}

void FramelessDialogBase::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (m_pTitle && m_contentFlags.testFlag(Qt::WindowMaximizeButtonHint)
        && !m_pTitle->IsMaximized() && event->globalPos().y() == 0)
        m_pTitle->ToggleMaximized();
    m_bMoving = false;
    m_bResizing = false;
    setCursor(Qt::ArrowCursor);
}

void FramelessDialogBase::mouseMoveEvent(QMouseEvent *event)
{
    // A maximised dialog is not resized. The first drag restores it, and since m_bMoving stays set
    // the next move event carries on as an ordinary drag.
    if (m_pTitle && m_pTitle->IsMaximized()) {
        if (m_bMoving)
            RestoreByDrag(event);
        return;
    }
    if (m_bMoving) {
        move(event->globalPos() - m_dragOffset);
        return;
    }
    if (!m_bResizable)
        return;
    // During a resize the edge flags are not recomputed, so the edge that was grabbed stays the
    // one that moves even if the cursor leaves its band.
    if (m_bResizing)
        ResizeTo(event->pos() + pos());
    else
        UpdateHoverEdges(event->pos());
}

// Brings a maximised dialog back to its normal size at the screen's top,
// centred under the cursor but kept inside the available area.
void FramelessDialogBase::RestoreByDrag(const QMouseEvent *event)
{
    const QRect normal = m_pTitle->NormalGeometry();
    if (!normal.isValid())
        return;
    const QRect area = BaseDialogTitle::AvailableGeometryOf(this);
    const int px = event->pos().x();
    const int half = normal.width() / 2;
    // Example: area from 0 to 1919, normal width 800. Cursor at 300 gives x = 0, at 600 gives 600
    // - 400 = 200, and at 1700, with 220 left on the right, gives 1919 - 800 + 1 = 1120.
    const double ratio = double(px) / area.width();
    int x;
    if (ratio < 0.5)
        x = px > half ? area.left() + px - half : area.left();
    else
        x = (area.width() - px) > half ? area.left() + px - half
                                       : area.right() - normal.width() + 1;
    setGeometry(x, 0, normal.width(), normal.height());
    m_pTitle->SetMaximized(false);
    // The top is now at screen row 0, so the whole global y is the vertical offset. Without this
    // new offset the next move would make the dialog jump.
    m_dragOffset = QPoint(event->globalPos().x() - x, event->globalPos().y());
}

void FramelessDialogBase::ResizeTo(const QPoint &p)
{
    // Edges change in a copy that is applied once, so a corner drag moves both sides together.
    // QRect's right and bottom are the last pixels inside, hence the + 1 in each length.
    QRect g = geometry();
    const QSize low = minimumSize();
    const QSize high = maximumSize();
    if (m_bLeftEdge)
        g.setLeft(ClampedEdge(g.right(), p.x(), g.right() - p.x() + 1, low.width(), high.width(), -1));
    if (m_bRightEdge)
        g.setRight(ClampedEdge(g.left(), p.x(), p.x() - g.left() + 1, low.width(), high.width(), 1));
    if (m_bTopEdge)
        g.setTop(ClampedEdge(g.bottom(), p.y(), g.bottom() - p.y() + 1, low.height(), high.height(), -1));
    if (m_bBottomEdge)
        g.setBottom(ClampedEdge(g.top(), p.y(), p.y() - g.top() + 1, low.height(), high.height(), 1));
    setGeometry(g);
}

void FramelessDialogBase::UpdateHoverEdges(const QPoint &q)
{
    const QRect r = rect();
    const int band = ResizeBand();
    // With a band of 3 and a width of 500, x from 0 to 3 counts as left and from 497 on as right.
    m_bLeftEdge = qAbs(q.x() - r.left()) <= band;
    m_bRightEdge = qAbs(q.x() - (r.right() + 1)) <= band;
    m_bTopEdge = qAbs(q.y() - r.top()) <= band;
    m_bBottomEdge = qAbs(q.y() - (r.bottom() + 1)) <= band;
    setCursor(EdgeCursor(m_bLeftEdge, m_bRightEdge, m_bTopEdge, m_bBottomEdge));
}

void FramelessDialogBase::paintEvent(QPaintEvent *event)
{
    if (m_bShadow) {
        QPainter painter(this);
        const QMargins corners(kBackgroundCorner, kBackgroundCorner, kBackgroundCorner, kBackgroundCorner);
        qDrawBorderPixmap(&painter, rect(), corners, QPixmap(QStringLiteral(":/images/dialog_bg.png")));
        return;
    }
    QDialog::paintEvent(event);
    PaintPlainFrame();
}

void FramelessDialogBase::PaintPlainFrame()
{
    QPainter painter(this);
    if (IsTranslucent()) {
        // The fill comes first, or it would cover the frame. A one-pixel pen draws one pixel
        // beyond the given size, so width() - 1 keeps the line inside.
        painter.fillRect(rect(), Qt::white);
        painter.setPen(QColor(214, 214, 214));
        painter.drawRect(0, 0, width() - 1, height() - 1);
        return;
    }
    painter.setPen(QColor(240, 240, 240));
    painter.drawRect(0, 0, width() - 1, height() - 1);
    // Drawn after the frame, so the band covers the frame's upper part.
    painter.drawPixmap(QRect(0, 0, width(), kTitleBandHeight),
                       QPixmap(QStringLiteral(":/images/title_dialog.png")));
}

void FramelessDialogBase::resizeEvent(QResizeEvent *event)
{
    const int w = width();
    const int h = height();
    QPolygon shape;
    // Cuts the two top corners and leaves the bottom ones square. The shape depends on the size,
    // so an old mask would clip a dialog that has grown.
    shape << QPoint(0, 2) << QPoint(2, 0) << QPoint(w - 2, 0) << QPoint(w - 1, 1)
          << QPoint(w, h) << QPoint(0, h);
    setMask(QRegion(shape, Qt::OddEvenFill));
    QDialog::resizeEvent(event);
}

void FramelessDialogBase::closeEvent(QCloseEvent *event)
{
    // Null content, which is also the state during destruction, lets the dialog close at once.
    if (!m_pContent || m_pContent->close())
        event->accept();
    else
        event->ignore();
}

void FramelessDialogBase::showEvent(QShowEvent *event)
{
    // The low priority puts this extra repaint behind the normal events already queued. The queue
    // owns and deletes the event.
    if (IsTranslucent())
        QCoreApplication::postEvent(this, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
    QDialog::showEvent(event);
}

} // namespace ui
} // namespace core
} // namespace Zentrova
