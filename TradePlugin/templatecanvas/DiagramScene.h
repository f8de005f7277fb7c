#pragma once

#include <QGraphicsScene>
#include <QRectF>

namespace Zentrova {
namespace trade {

class TemplateItemBase;

// The template editors' scene: tells the editor which item a press took and,
// on the release, the frame a drag left behind, which the editor turns into
// an undo step.
class DiagramScene : public QGraphicsScene
{
    Q_OBJECT

public:
    explicit DiagramScene(QObject *parent = nullptr);

signals:
    void itemMoved(TemplateItemBase *movedItem, QRectF oldFrame);
    void itemSelected(bool bEnabled, TemplateItemBase *item);
    void itemFocused(TemplateItemBase *item);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    TemplateItemBase *m_pressedItem = nullptr;
    QRectF m_pressedFrame;
};

} // namespace trade
} // namespace Zentrova
