/*
 * Moves the parent window along with the mouse while the left button is held. A press records
 * where the cursor sits relative to the window frame, moves keep that distance, and a release ends
 * the drag. Each handler also passes its event to the base class, so the scene's items still
 * receive the mouse.
 */
#include "shell/loginui/LoginView.h"

#include <QMouseEvent>

namespace Zentrova {
namespace shell {

LoginView::LoginView(QGraphicsScene *scene, QWidget *parent)
    : QGraphicsView(scene, parent)
{
    setObjectName(QStringLiteral("LoginWidget_m_pView"));
    setStyleSheet(QStringLiteral("background:transparent;border:0px"));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

LoginView::~LoginView() = default;

QRect LoginView::NoDragArea()
{
    return QRect(QPoint(182, 277), QPoint(477, 369));
}

void LoginView::mousePressEvent(QMouseEvent *event)
{
    if (QWidget *window = parentWidget()) {
        // Adding pos() here and in the move handler cancels out. A window at (100,100) pressed at
        // global (150,130) and dragged to (160,135) lands at (110,105).
        const QPoint offset = event->globalPos() + pos() - window->frameGeometry().topLeft();
        m_dragOffsetX = offset.x();
        m_dragOffsetY = offset.y();
    }
    m_dragging = !NoDragArea().contains(event->pos());
    QGraphicsView::mousePressEvent(event);
}

void LoginView::mouseMoveEvent(QMouseEvent *event)
{
    QWidget *window = parentWidget();
    if (m_dragging && (event->buttons() & Qt::LeftButton) && window)
        window->move(event->globalPos() + pos() - QPoint(m_dragOffsetX, m_dragOffsetY));
    QGraphicsView::mouseMoveEvent(event);
}

void LoginView::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragging = false;
    QGraphicsView::mouseReleaseEvent(event);
}

} // namespace shell
} // namespace Zentrova
