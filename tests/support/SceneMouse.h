#pragma once

#include <QEvent>
#include <QPointF>

class QGraphicsScene;

namespace Zentrova {
namespace test {

// Sends one mouse event to a scene at a scene position, as a view would:
// a press or double click holds the button, a move holds buttons (none for a
// hover), a release holds none.
void SendSceneMouse(QGraphicsScene &scene, QEvent::Type type, const QPointF &pos,
                    Qt::MouseButton button = Qt::LeftButton, Qt::MouseButtons held = Qt::LeftButton);

} // namespace test
} // namespace Zentrova
