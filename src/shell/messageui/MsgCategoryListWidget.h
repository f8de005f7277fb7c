#pragma once

#include "shell/pluginui/ReminderListWidget.h"

#include <QHash>

namespace Zentrova {
namespace mainframe {

// The message centre's categories (or service numbers) of one message type,
// each with its unread count; it repaints when the library's counts change.
// A category's count is asked of the library once after each change the
// library reports or of the type, not on every paint.
class MsgCategoryListWidget : public Plugin::ReminderListWidget
{
    Q_OBJECT

public:
    explicit MsgCategoryListWidget(QWidget *parent = nullptr);

    void SetMsgType(int type);
    int MsgType() const { return m_nMsgType; }
    // The unread count a row shows; 0 when the library gives none.
    int UnreadCount(int row);

public slots:
    void OnUnReadMsgChanged(int);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_nMsgType = 1;
    // Row text -> unread count, since the last change.
    QHash<QString, int> m_unreadByName;
};

} // namespace mainframe
} // namespace Zentrova
