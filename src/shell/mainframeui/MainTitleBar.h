#pragma once

#include "shell/mainframeui/WindowTitleBar.h"

namespace Zentrova {
namespace mainframe {

// The frameless main window's own title bar: logo, title and the minimise,
// maximise/restore and close buttons. It only reports the clicks; the window
// it belongs to moves, resizes and closes itself.
class MainTitleBar : public WindowTitleBar
{
    Q_OBJECT

public:
    explicit MainTitleBar(QWidget *parent = nullptr);
    ~MainTitleBar() override;

    // Shows "| " and text, with text as tool tip.
    void SetTitle(const QString &text);
    // The main frame puts its own buttons in front of the window buttons.
    QHBoxLayout *ButtonLayout() const;

    // The outermost ancestor of widget (widget itself when it has no parent).
    static QWidget *GetTopLevelWidget(QWidget *widget);

private:
    void SetupUi();
    void SetupButtonRow();
    void ApplyStateStyle() override;
};

} // namespace mainframe
} // namespace Zentrova
