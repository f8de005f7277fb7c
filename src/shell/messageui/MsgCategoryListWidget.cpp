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

void MsgCategoryListWidget::OnUnReadMsgChanged(int)
{
    viewport()->update();
}

void MsgCategoryListWidget::paintEvent(QPaintEvent *event)
{
    ReminderListWidget::paintEvent(event);
    QPainter painter(viewport());
    painter.save();
    const auto type = static_cast<MsgManager::MsgType>(m_nMsgType);
    for (int row = 0; row < count(); ++row) {
        int unread = 0;
        if (MsgManager::Instance()->GetUnReadMsgCountByMsgType(type, item(row)->text(), unread) && unread > 0)
            DrawReminder(&painter, item(row), unread);
    }
    painter.restore();
}

} // namespace mainframe
} // namespace Zentrova
