/*
 * Paints unread counts over the tabs of an ordinary tab bar. Painting asks UnreadCountOf for each
 * tab's count, which comes from a cache keyed by message type and goes to the message manager on a
 * miss. The manager's change signal empties the cache and schedules a repaint, which fills it
 * again.
 */
#include "shell/mainframeui/TabBarWithNew.h"

#include "message/MsgManager.h"

#include <QPainter>
#include <QVariant>

namespace Zentrova {
namespace mainframe {

namespace {

const int kMaxShownCount = 99;
const int kBadgeWidth = 25;

} // namespace

TabBarWithNew::TabBarWithNew(QWidget *parent)
    : QTabBar(parent)
{
    connect(message::MsgManager::Instance(), &message::MsgManager::SignalUnReadMsgChanged, this,
            &TabBarWithNew::OnUnReadMsgChanged);
}

QString TabBarWithNew::CountText(int count)
{
    if (count <= 0)
        return QString();
    return count > kMaxShownCount ? QStringLiteral("%1+").arg(kMaxShownCount) : QString::number(count);
}

void TabBarWithNew::OnUnReadMsgChanged(int)
{
    // The signal's number does not say which type changed, so the counts of all types are dropped.
    m_unreadByType.clear();
    update();
}

int TabBarWithNew::UnreadCountOf(int tab)
{
    // A tab without data reads as type 0.
    const int type = tabData(tab).toInt();
    auto known = m_unreadByType.constFind(type);
    if (known != m_unreadByType.constEnd())
        return known.value();
    int count = 0;
    if (!message::MsgManager::Instance()->GetUnReadMsgCountByMsgType(static_cast<message::MsgManager::MsgType>(type),
                                                                     count))
        count = 0;
    // A failed query is kept as 0 too, so it is not repeated on each paint but only after the next
    // change.
    m_unreadByType.insert(type, count);
    return count;
}

void TabBarWithNew::paintEvent(QPaintEvent *event)
{
    // The base class paints first, so that the counts lie on top of the tabs.
    QTabBar::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::red);
    QFont font(QStringLiteral("Verdana"));
    font.setWeight(QFont::Bold);
    font.setPointSize(8);
    painter.setFont(font);
    for (int tab = 0; tab < count(); ++tab) {
        const QString text = CountText(UnreadCountOf(tab));
        if (text.isEmpty())
            continue;
        painter.drawText(BadgeRect(tab), Qt::AlignCenter, text);
    }
}

QRect TabBarWithNew::BadgeRect(int tab) const
{
    const QRect bounds = tabRect(tab);
    // For a tab whose right edge is 199 and top is 0, this spans x 174 to 197 and y 1 to 18.
    return QRect(QPoint(bounds.right() - kBadgeWidth, bounds.top() + 1), QPoint(bounds.right() - 2, bounds.top() + 18));
}

QSize TabBarWithNew::tabSizeHint(int index) const
{
    return QTabBar::tabSizeHint(index) + QSize(2 * kBadgeWidth, 0);
}

} // namespace mainframe
} // namespace Zentrova
