/*
 * Shows a separate tip widget with a bouncing slide when the mouse enters the button, and hides it
 * when the mouse leaves or the button is clicked.
 */
#include "shell/mainframeui/ToolTipBtn.h"

#include <QPropertyAnimation>

namespace Zentrova {
namespace mainframe {

namespace {

const int kSlideMs = 500;
const int kSlideDistance = 10;

} // namespace

ToolTipBtn::ToolTipBtn(QWidget *parent)
    : QPushButton(parent)
{
    connect(this, &QPushButton::clicked, this, &ToolTipBtn::OnClicked);
}

void ToolTipBtn::OnClicked()
{
    // The tip stays hidden after a click until the mouse enters again.
    if (m_pToolTip)
        m_pToolTip->hide();
}

void ToolTipBtn::enterEvent(QEvent *event)
{
    QPushButton::enterEvent(event);
    // Sent before the tip is looked at, so a directly connected slot can still set the tip for
    // this hover.
    emit Hovered();
    if (m_pToolTip)
        SlideTipIn();
}

void ToolTipBtn::leaveEvent(QEvent *event)
{
    if (m_pToolTip)
        m_pToolTip->hide();
    QPushButton::leaveEvent(event);
}

// The tip ends 6 pixels inside the button's left edge and 1 above its bottom.
void ToolTipBtn::SlideTipIn()
{
    // In the coordinates of the button's parent, so the tip must be a child of that same parent.
    // With the corner at x 300 and a tip 101 wide, the target is x 206.
    const QPoint corner = mapToParent(rect().bottomLeft());
    const QPoint target(corner.x() - (m_pToolTip->width() - 1) + 6, corner.y() - (m_pToolTip->height() - 1) - 1);
    auto *slide = new QPropertyAnimation(m_pToolTip, "pos", m_pToolTip);
    slide->setDuration(kSlideMs);
    slide->setStartValue(target - QPoint(kSlideDistance, 0));
    slide->setEndValue(target);
    slide->setEasingCurve(QEasingCurve::OutBounce);
    // Placed at the start position before it is shown, so that it does not flash up where it last
    // was.
    m_pToolTip->move(target - QPoint(kSlideDistance, 0));
    m_pToolTip->show();
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace mainframe
} // namespace Zentrova
