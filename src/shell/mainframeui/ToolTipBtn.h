#pragma once

#include <QPushButton>

namespace Zentrova {
namespace mainframe {

// A push button that slides its tip in beside itself while the mouse is over it.
class ToolTipBtn : public QPushButton
{
    Q_OBJECT

public:
    explicit ToolTipBtn(QWidget *parent = nullptr);

    // Set and owned by whoever owns the button; none: the button shows no tip.
    QWidget *m_pToolTip = nullptr;

signals:
    void Hovered();

public slots:
    void OnClicked();

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void SlideTipIn();
};

} // namespace mainframe
} // namespace Zentrova
