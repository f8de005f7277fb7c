#pragma once

#include <QTabBar>

namespace Zentrova {
namespace Plugin {

// The tab strip above the plug-in area, one tab per sub-window. A click on
// the tab already current is reported too, so that its window can come back.
class SubWindowTabBar : public QTabBar
{
    Q_OBJECT

public:
    explicit SubWindowTabBar(QWidget *parent = nullptr);

    // The first tab with exactly this text; -1 when none.
    int IndexOfTab(const QString &text) const;

signals:
    void subTabClicked(int index);

protected:
    void mousePressEvent(QMouseEvent *event) override;
};

} // namespace Plugin
} // namespace Zentrova
