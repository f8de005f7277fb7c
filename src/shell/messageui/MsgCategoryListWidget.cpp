/*
 * Draws unread counts over a category list and keeps them by row text, so that a repaint need not
 * ask the library again. A change of type or a library signal empties that store, and the next
 * UnreadCount call for a row fills it.
 */
#include "shell/messageui/MsgCategoryListWidget.h"

#include "message/MsgManager.h"

#include <QPainter>

namespace Zentrova {
namespace mainframe {

using message::MsgManager;

MsgCategoryListWidget::MsgCategoryListWidget(QWidget *parent)
    : ReminderListWidget(parent)
{
    connect(MsgManager::Instance(), &MsgManager::SignalUnReadMsgChanged, this,
            &MsgCategoryListWidget::OnUnReadMsgChanged);
}

void MsgCategoryListWidget::SetMsgType(int type)
{
    m_nMsgType = type;
    // The same name can stand under another type, so old counts must not answer for it.
    m_unreadByName.clear();
}

int MsgCategoryListWidget::UnreadCount(int row)
{
    const QListWidgetItem *shown = item(row);
    if (!shown)
        return 0;
    const QString name = shown->text();
    auto known = m_unreadByName.constFind(name);
    if (known != m_unreadByName.constEnd())
        return known.value();
    int unread = 0;
    if (!MsgManager::Instance()->GetUnReadMsgCountByMsgType(static_cast<MsgManager::MsgType>(m_nMsgType), name, unread))
        unread = 0;
    // A failed query is stored as 0 too and is not repeated before the next change.
    m_unreadByName.insert(name, unread);
    return unread;
}

void MsgCategoryListWidget::OnUnReadMsgChanged(int)
{
    m_unreadByName.clear();
    viewport()->update();
}

void MsgCategoryListWidget::paintEvent(QPaintEvent *event)
{
    // The base class paints first, otherwise its rows would cover the counts.
    ReminderListWidget::paintEvent(event);
    QPainter painter(viewport());
    painter.save();
    for (int row = 0; row < count(); ++row) {
        const int unread = UnreadCount(row);
        if (unread > 0)
            DrawReminder(&painter, item(row), unread);
    }
    painter.restore();
}

} // namespace mainframe
} // namespace Zentrova
