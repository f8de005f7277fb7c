#pragma once

#include <QPointF>
#include <QRectF>
#include <QVector>

namespace Zentrova {
namespace trade {

// The geometry of a template item on the editors' canvas, apart from the
// graphics items so that it is checked without a scene: pixels of a paper
// side, the eight handle squares, the clamped move and the resize steps.
class TemplateItemGeometry
{
public:
    struct Drag
    {
        QRectF frame;
        QPointF last;
    };

    // A whole-millimetre side at 96 pixels per inch, truncated toward zero.
    static int PixelsFromMm(int mm);
    // Handle n (1 to 8) is element n - 1.
    static QVector<QRectF> Handles(const QRectF &frame);
    // Moves by (dx, dy), then keeps the frame at or past 0 and its far edges
    // within the bound; a frame larger than the bound ends up negative.
    static QRectF ClampedMove(const QRectF &frame, qreal dx, qreal dy, int boundWidth, int boundHeight);
    // One pointer step of a resize by the handle; the width and height steps
    // are both taken from the frame before the step, each refused on its own.
    static Drag Resized(int handle, const QRectF &frame, const QPointF &pointer, const QPointF &last);

private:
    static void StepWidth(int handle, const QRectF &frame, const QPointF &pointer, Drag &drag);
    static void StepHeight(int handle, const QRectF &frame, const QPointF &pointer, Drag &drag);
};

} // namespace trade
} // namespace Zentrova
