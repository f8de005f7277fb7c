/*
 * Adds a lookup by tab text and reports a press on the tab already in front, otherwise leaving
 * presses to QTabBar.
 */
#include "shell/pluginui/SubWindowTabBar.h"

#include <QMouseEvent>

namespace Zentrova {
namespace Plugin {

SubWindowTabBar::SubWindowTabBar(QWidget *parent)
    : QTabBar(parent)
{
    setFixedHeight(45);
}

int SubWindowTabBar::IndexOfTab(const QString &text) const
{
    for (int i = 0; i < count(); ++i) {
        if (tabText(i) == text)
            return i;
    }
    return -1;
}

void SubWindowTabBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const int index = tabAt(event->pos());
    // Compared before the base class handles the press, which can change the current tab and make
    // a first press look like a repeat.
    if (index != -1 && index == currentIndex())
        emit subTabClicked(index);
    QTabBar::mousePressEvent(event);
}

} // namespace Plugin
} // namespace Zentrova
