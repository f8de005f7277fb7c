#pragma once

#include <QGraphicsProxyWidget>

namespace Zentrova {
namespace shell {

// The scene item that carries the login dialog: it stays inside the scene,
// rebuilds its cache when resized and paints without antialiasing.
class GraphicsWidget : public QGraphicsProxyWidget
{
    Q_OBJECT

public:
    explicit GraphicsWidget(QGraphicsItem *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~GraphicsWidget() override;

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    void resizeEvent(QGraphicsSceneResizeEvent *event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    QPointF KeptInsideScene(const QPointF &position) const;
};

} // namespace shell
} // namespace Zentrova
