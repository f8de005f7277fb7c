#pragma once

#include <QDebug>
#include <QRect>
#include <QWidget>

namespace Zentrova {
namespace Plugin {

// The maximise button of a frameless window's own title bar: fills area and
// remembers the normal placement, or brings that placement back. The main
// window and the plug-in sub-windows share it; their title bars differ.
template <typename TitleBar>
void MaxNormalToggle(QWidget &window, TitleBar *titleBar, QRect &normalRect, const QRect &area)
{
    if (!titleBar)
        return;
    if (titleBar->IsNormalState()) {
        normalRect = window.frameGeometry();
        window.setGeometry(area);
        titleBar->SetNormalState(false);
        return;
    }
    window.showNormal();
    if (!normalRect.isValid())
        qDebug() << "m_rectNormal is not valid";
    else
        window.setGeometry(normalRect);
    titleBar->SetNormalState(true);
}

} // namespace Plugin
} // namespace Zentrova
