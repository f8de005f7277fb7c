/*
 * Builds a scene mouse event by hand and delivers it straight to the scene, with no view involved.
 */
#include "support/SceneMouse.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>

namespace Zentrova {
namespace test {

void SendSceneMouse(QGraphicsScene &scene, QEvent::Type type, const QPointF &pos, Qt::MouseButton button,
                    Qt::MouseButtons held)
{
    QGraphicsSceneMouseEvent event(type);
    event.setScenePos(pos);
    event.setScreenPos(pos.toPoint());
    // Last and current position are equal, so a handler that takes their difference sees no
    // movement; it must compare with positions it kept itself.
    event.setLastScenePos(pos);
    const bool move = type == QEvent::GraphicsSceneMouseMove;
    Qt::MouseButtons buttons = button;
    if (type == QEvent::GraphicsSceneMouseRelease)
        buttons = Qt::NoButton;
    else if (move)
        buttons = held;
    // A move is caused by no button; those held down show only in buttons.
    event.setButton(move ? Qt::NoButton : button);
    event.setButtons(buttons);
    if (!move)
        event.setButtonDownScenePos(button, pos);
    QApplication::sendEvent(&scene, &event);
}

} // namespace test
} // namespace Zentrova
