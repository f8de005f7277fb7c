#pragma once

#include "shell/mainframeui/WindowTitleBar.h"

#include <QIcon>

namespace Zentrova {
namespace Plugin {

// The title bar of a plug-in's sub-window and of the web dialog: icon, title
// and the minimise, maximise/restore and close buttons. It only reports the
// clicks; the window it belongs to acts on them. Dark while the window has its
// normal geometry, light while it fills the area.
class QSubWindowTitleBar : public mainframe::WindowTitleBar
{
    Q_OBJECT

public:
    explicit QSubWindowTitleBar(QWidget *parent = nullptr);
    ~QSubWindowTitleBar() override;

    // The title and its tool tip.
    void SetTitle(const QString &text);
    void SetIcon(const QIcon &icon);
    // Hides the buttons the flags lack; flags 0 change nothing.
    void SetButtons(Qt::WindowFlags flags);

private:
    void SetupUi();
    void SetupButtonRow();
    void ApplyStateStyle() override;
};

} // namespace Plugin
} // namespace Zentrova
