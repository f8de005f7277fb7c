/*
 * Draws the unread counts over the category rows and marks a category read once its row becomes
 * current. No count is kept here: each paint collects the badges afresh, so a repaint is all that
 * a changed count needs.
 */
#include "shell/pluginui/PluginCategoryListWidget.h"

#include "shell/plugin/PluginCategoryBadges.h"

#include <QPainter>

namespace Zentrova {
namespace Plugin {

PluginCategoryListWidget::PluginCategoryListWidget(QWidget *parent)
    : ReminderListWidget(parent)
{
    connect(this, &QListWidget::currentRowChanged, this, &PluginCategoryListWidget::OnNewPluginMsgRead);
}

void PluginCategoryListWidget::paintEvent(QPaintEvent *event)
{
    ReminderListWidget::paintEvent(event);
    const QList<PluginCategoryBadges::Badge> badges = PluginCategoryBadges::Collect();
    if (badges.isEmpty())
        return;
    // Opened after the base class has painted, so the badges lie on top of the rows.
    QPainter painter(viewport());
    for (const PluginCategoryBadges::Badge &badge : badges) {
        const QList<QListWidgetItem *> items = findItems(badge.categoryName, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (!items.isEmpty())
            DrawReminder(&painter, items.first(), badge.count);
    }
}

void PluginCategoryListWidget::OnNewPluginMsgRead(int row)
{
    // Null for row -1, which Qt reports when no row is current.
    const QListWidgetItem *chosen = item(row);
    if (chosen && PluginCategoryBadges::MarkRead(chosen->text()))
        viewport()->update();
}

} // namespace Plugin
} // namespace Zentrova
