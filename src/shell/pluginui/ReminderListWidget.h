#pragma once

#include <QFont>
#include <QListWidget>

class QPainter;

namespace Zentrova {
namespace Plugin {

// A list that paints red count badges at the right end of its items; the
// plug-in centre's and the message centre's category lists derive from it.
class ReminderListWidget : public QListWidget
{
    Q_OBJECT

public:
    explicit ReminderListWidget(QWidget *parent = nullptr);

    // Nothing below 1; "99+" from 100 on. painter paints on the viewport.
    void DrawReminder(QPainter *painter, QListWidgetItem *item, int count);

protected:
    int m_nBadgeWidth = 26;
    int m_nBadgeHeight = 18;
    QFont m_badgeFont;
};

} // namespace Plugin
} // namespace Zentrova
