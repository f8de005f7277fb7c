#include "common/core/ui/OverlayIconButton.h"

#include <QImage>
#include <QPainter>

namespace Zentrova {
namespace core {
namespace ui {

OverlayIconButton::OverlayIconButton(QWidget *parent)
    : QPushButton(parent)
{
}

QRect OverlayIconButton::BadgeRect() const
{
    return QRect(width() - m_badgeWidth - 1, 0, m_badgeWidth, m_badgeHeight);
}

void OverlayIconButton::SetMsgNumer(int MsgNum)
{
    m_number = MsgNum;
    repaint();
}

void OverlayIconButton::leaveEvent(QEvent *event)
{
    QPushButton::leaveEvent(event);
    update();
}

void OverlayIconButton::paintEvent(QPaintEvent *event)
{
    QPushButton::paintEvent(event);
    if (m_number < 1)
        return;
    const QImage badge(QStringLiteral(":/images/notification_background.png"));
    if (badge.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawImage(BadgeRect(), badge.scaled(m_badgeWidth, m_badgeHeight, Qt::IgnoreAspectRatio,
                                                Qt::SmoothTransformation));
}

} // namespace ui
} // namespace core
} // namespace Zentrova
