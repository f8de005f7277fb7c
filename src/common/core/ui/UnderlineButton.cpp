/*
 * Makes a button look like a link under the mouse: entering it sets a hand cursor and an
 * underline, leaving it sets the arrow and removes the line.
 */
#include "common/core/ui/UnderlineButton.h"

namespace Zentrova {
namespace core {
namespace ui {

UnderlineButton::UnderlineButton(QWidget *parent)
    : QPushButton(parent)
{
}

void UnderlineButton::enterEvent(QEvent *event)
{
    QPushButton::enterEvent(event);
    SetHovered(true);
}

void UnderlineButton::leaveEvent(QEvent *event)
{
    QPushButton::leaveEvent(event);
    SetHovered(false);
}

void UnderlineButton::SetHovered(bool hovered)
{
    setCursor(hovered ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // Changes a copy of the current font, so family and size stay.
    QFont underlined = font();
    underlined.setUnderline(hovered);
    setFont(underlined);
}

} // namespace ui
} // namespace core
} // namespace Zentrova
