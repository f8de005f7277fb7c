#pragma once

#include <QGraphicsView>

namespace Zentrova {
namespace shell {

// Shows the login scene and drags the login window with the mouse, except
// from the area of the name and password fields.
class LoginView : public QGraphicsView
{
    Q_OBJECT

public:
    LoginView(QGraphicsScene *scene, QWidget *parent);
    ~LoginView() override;

    // Presses inside it (both corners included) start no drag.
    static QRect NoDragArea();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    int m_dragOffsetX = 0;
    int m_dragOffsetY = 0;
    bool m_dragging = false;
};

} // namespace shell
} // namespace Zentrova
