#pragma once

#include <QObject>

class QWidget;

namespace Zentrova {
namespace shell {

class GraphicsWidget;

// Turns a scene item about its vertical centre line like a card. In
// same-widget mode one widget is both faces and switches its own content
// when the card stands edge-on, told by SigWidgetChanged.
class TwoSidedGraphicsWidget : public QObject
{
    Q_OBJECT

public:
    // parent: the graphics scene that shows the faces.
    explicit TwoSidedGraphicsWidget(QObject *parent);

    void setSameWidget(QWidget *widget);
    int Angle() const { return m_angle; }

signals:
    void SigWidgetChanged(int curindex);

public slots:
    // Starts a half turn toward the other face.
    void flip();

protected slots:
    void animateFlip();
    void animateFlipWhenSame();

private:
    // One step of a turn; sameWidget chooses how the faces change at 90 degrees.
    void Step(bool sameWidget);
    void SwitchFaces(bool sameWidget);
    void ApplyTurn();
    bool IsTurning() const;

    GraphicsWidget *m_faces[2] = {nullptr, nullptr};
    int m_current = 0;
    int m_angle = 0;
    int m_step = 0;
    bool m_sameWidget = false;
};

} // namespace shell
} // namespace Zentrova
