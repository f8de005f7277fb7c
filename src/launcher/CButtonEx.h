#pragma once

#include <QAbstractButton>

namespace Zentrova {
namespace launcher {

// A flat push button with rounded corners whose outline colour follows the mouse.
class CButtonEx : public QAbstractButton
{
    Q_OBJECT

public:
    enum State { Hot = 0, Normal = 1, Pressed = 2 };

    explicit CButtonEx(const QString &caption, QWidget *parent = nullptr);

    State VisualState() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void MoveTo(State from, State to);

    State m_state = Normal;
};

} // namespace launcher
} // namespace Zentrova
