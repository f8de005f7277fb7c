#pragma once

#include <QHash>
#include <QTabBar>

namespace Zentrova {
namespace mainframe {

// A tab bar that shows, on each tab, the unread count of the message type the
// tab's data names (1 system messages, 2 service-number messages). A type's
// count is asked of the library once after each change the library reports,
// not on every paint.
class TabBarWithNew : public QTabBar
{
    Q_OBJECT

public:
    explicit TabBarWithNew(QWidget *parent = nullptr);

    // The text drawn for a count: nothing for none, "99+" from 100 on.
    static QString CountText(int count);
    // Where a tab's unread count is drawn: its top right corner.
    QRect BadgeRect(int tab) const;

public slots:
    void OnUnReadMsgChanged(int count);

protected:
    void paintEvent(QPaintEvent *event) override;
    // Each tab is wider by the badge on both sides, so that its centred text
    // stays clear of the badge.
    QSize tabSizeHint(int index) const override;

private:
    int UnreadCountOf(int tab);

    // Message type -> unread count, since the library's last change.
    QHash<int, int> m_unreadByType;
};

} // namespace mainframe
} // namespace Zentrova
