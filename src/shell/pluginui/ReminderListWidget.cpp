/*
 * Paints a count as red bold text, without a background, near the top right corner of a list item.
 */
#include "shell/pluginui/ReminderListWidget.h"

#include "shell/plugin/PluginCategoryBadges.h"

#include <QPainter>

namespace Zentrova {
namespace Plugin {

ReminderListWidget::ReminderListWidget(QWidget *parent)
    : QListWidget(parent)
    , m_badgeFont(QStringLiteral("Courier New"), 9, QFont::Bold)
{
}

void ReminderListWidget::DrawReminder(QPainter *painter, QListWidgetItem *item, int count)
{
    if (count < 1)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect itemRect = visualItemRect(item);
    // The corners are inclusive: with right 199, top 0, width 26 and height 18 the badge runs from
    // x 168 to 193 and from y 8 to 25.
    const QRect badge(QPoint(itemRect.right() - 5 - m_nBadgeWidth, itemRect.top() + 8),
                      QPoint(itemRect.right() - 6, itemRect.top() + m_nBadgeHeight + 7));
    // The painter is the caller's, so its font is put back at the end; the red pen and
    // antialiasing stay set.
    const QFont previous = painter->font();
    painter->setPen(Qt::red);
    m_badgeFont.setFamily(QStringLiteral("Verdana"));
    m_badgeFont.setPointSize(8);
    painter->setFont(m_badgeFont);
    painter->drawText(badge, Qt::AlignCenter, PluginCategoryBadges::Text(count));
    painter->setFont(previous);
}

} // namespace Plugin
} // namespace Zentrova
