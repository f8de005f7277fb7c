/*
 * Animates a half turn in timed steps between angle 0, where face 0 shows, and angle 180, where
 * face 1 shows. flip() picks the direction and runs the first step at once; each step then
 * schedules the next by a single-shot timer until the card rests on a face. The faces change at 90
 * degrees, when the card is edge-on.
 */
#include "shell/loginui/TwoSidedGraphicsWidget.h"

#include "shell/loginui/GraphicsWidget.h"

#include <QGraphicsScene>
#include <QTimer>
#include <QTransform>

namespace Zentrova {
namespace shell {

namespace {

// Must divide 90 evenly: the faces change only when the angle equals exactly 90, and a turn has to
// land on 0 or 180.
const int kStepDegrees = 10;
const int kSameWidgetStepMs = 20;
const int kTwoWidgetStepMs = 25;
// Drawn above anything else in the scene.
const qreal kTopmost = 1e30;

} // namespace

TwoSidedGraphicsWidget::TwoSidedGraphicsWidget(QObject *parent)
    : QObject(parent)
{
}

void TwoSidedGraphicsWidget::setSameWidget(QWidget *widget)
{
    m_sameWidget = true;
    auto *item = new GraphicsWidget;
    item->setWidget(widget);
    // Both slots may hold one item already: it is deleted once.
    if (m_faces[1] != m_faces[0])
        delete m_faces[1];
    delete m_faces[0];
    m_faces[0] = item;
    m_faces[1] = item;
    item->setCacheMode(QGraphicsItem::ItemCoordinateCache);
    item->setZValue(kTopmost);
    if (auto *scene = qobject_cast<QGraphicsScene *>(parent()))
        scene->addItem(item);
}

// A request while the card turns is ignored: the turn under way ends on a face first.
void TwoSidedGraphicsWidget::flip()
{
    if (IsTurning())
        return;
    m_step = m_current == 1 ? -kStepDegrees : kStepDegrees;
    if (m_sameWidget)
        animateFlipWhenSame();
    else
        animateFlip();
}

bool TwoSidedGraphicsWidget::IsTurning() const
{
    return m_angle > 0 && m_angle < 180;
}

void TwoSidedGraphicsWidget::animateFlip()
{
    Step(false);
}

void TwoSidedGraphicsWidget::animateFlipWhenSame()
{
    Step(true);
}

void TwoSidedGraphicsWidget::Step(bool sameWidget)
{
    m_angle += m_step;
    // Going forward, 90 makes face 1 current and the turn runs on to 180; going back, it makes
    // face 0 current and runs on to 0. Either way that is 18 steps.
    if (m_angle == 90)
        SwitchFaces(sameWidget);
    ApplyTurn();
    if ((m_current == 0 && m_angle > 0) || (m_current == 1 && m_angle < 180)) {
        if (sameWidget)
            QTimer::singleShot(kSameWidgetStepMs, this, &TwoSidedGraphicsWidget::animateFlipWhenSame);
        else
            QTimer::singleShot(kTwoWidgetStepMs, this, &TwoSidedGraphicsWidget::animateFlip);
    }
}

void TwoSidedGraphicsWidget::SwitchFaces(bool sameWidget)
{
    const int previous = m_current;
    m_current = 1 - m_current;
    if (sameWidget) {
        emit SigWidgetChanged(m_current);
        return;
    }
    if (!m_faces[previous] || !m_faces[m_current])
        return;
    m_faces[previous]->hide();
    m_faces[m_current]->show();
    // The shown face takes over the hidden one's place and size.
    m_faces[m_current]->setGeometry(m_faces[previous]->geometry());
}

// The face turns about its own vertical centre line.
void TwoSidedGraphicsWidget::ApplyTurn()
{
    GraphicsWidget *face = m_faces[m_current];
    if (!face)
        return;
    const QRectF bounds = face->boundingRect();
    const qreal halfWidth = bounds.width() * 0.5;
    const qreal halfHeight = bounds.height() * 0.5;
    QTransform turn;
    turn.translate(halfWidth, halfHeight);
    // Face 1 is turned 180 degrees less, so it isn't mirrored: it starts at -90 when the card is
    // at 90 and lies flat at 180.
    turn.rotate(m_angle - 180 * m_current, Qt::YAxis);
    turn.translate(-halfWidth, -halfHeight);
    face->setTransform(turn);
}

} // namespace shell
} // namespace Zentrova
