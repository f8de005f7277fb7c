/*
 * Draws a count badge over the top right corner of a push button. SetMsgNumer stores the number
 * and repaints; paintEvent draws the button first and the badge on top, provided there is a text
 * and the picture loads. Measuring and drawing both use BadgeFont, so the text fits the badge.
 */
#include "common/core/ui/OverlayIconButton.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

namespace Zentrova {
namespace core {
namespace ui {

namespace {

const int kBadgeHeight = 14;
const int kBadgePadding = 4;
const int kBadgeFontPixels = 10;

} // namespace

OverlayIconButton::OverlayIconButton(QWidget *parent)
    : QPushButton(parent)
{
}

QString OverlayIconButton::BadgeText() const
{
    // Zero and negative numbers mean no badge.
    if (m_number < 1)
        return QString();
    // The capped text also limits how wide the badge can grow.
    if (m_number > maxNumber)
        return QStringLiteral("%1+").arg(maxNumber);
    return QString::number(m_number);
}

QRect OverlayIconButton::BadgeRect() const
{
    const int textWidth = QFontMetrics(BadgeFont()).horizontalAdvance(BadgeText());
    // A 6 pixel digit needs 14 and gives a square badge; a 14 pixel text gives 22. On a button 40
    // wide that one starts at 40 - 22 - 1 = 17, leaving the last column free.
    const int badgeWidth = qMax(kBadgeHeight, textWidth + 2 * kBadgePadding);
    return QRect(width() - badgeWidth - 1, 0, badgeWidth, kBadgeHeight);
}

void OverlayIconButton::SetMsgNumer(int MsgNum)
{
    m_number = MsgNum;
    // Paints at once instead of waiting for the event loop.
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
    const QString text = BadgeText();
    if (text.isEmpty())
        return;
    const QImage badge(QStringLiteral(":/images/notification_background.png"));
    if (badge.isNull())
        return;
    const QRect rect = BadgeRect();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawImage(rect, badge.scaled(rect.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    painter.setFont(BadgeFont());
    painter.setPen(Qt::white);
    painter.drawText(rect, Qt::AlignCenter, text);
}

QFont OverlayIconButton::BadgeFont() const
{
    QFont badgeFont = font();
    badgeFont.setPixelSize(kBadgeFontPixels);
    return badgeFont;
}

} // namespace ui
} // namespace core
} // namespace Zentrova
