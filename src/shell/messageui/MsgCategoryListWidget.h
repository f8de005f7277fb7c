#pragma once

#include "shell/pluginui/ReminderListWidget.h"

namespace Zentrova {
namespace mainframe {

// The message centre's categories (or service numbers) of one message type,
// each with its unread count; it repaints when the library's counts change.
class MsgCategoryListWidget : public Plugin::ReminderListWidget
{
    Q_OBJECT

public:
    explicit MsgCategoryListWidget(QWidget *parent = nullptr);

    void SetMsgType(int type) { m_nMsgType = type; }
    int MsgType() const { return m_nMsgType; }

public slots:
    void OnUnReadMsgChanged(int);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_nMsgType = 1;
};

} // namespace mainframe
} // namespace Zentrova
