#pragma once

#include <QPushButton>

namespace Zentrova {
namespace core {
namespace ui {

// Link-like push button: underlined text and a hand cursor while hovered.
class UnderlineButton : public QPushButton
{
    Q_OBJECT

public:
    explicit UnderlineButton(QWidget *parent = nullptr);

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void SetHovered(bool hovered);
};

} // namespace ui
} // namespace core
} // namespace Zentrova
