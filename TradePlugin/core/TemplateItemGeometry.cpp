/*
 * Computes an item's resize handles and its frame after a move or a resize, without keeping any
 * state. The handle numbers of Resized are the positions in the list from Handles plus one, row by
 * row from the top left (1) to the bottom right (8). Resized returns the new frame together with
 * the pointer position that the next step measures from.
 */
#include "TradePlugin/core/TemplateItemGeometry.h"

namespace Zentrova {
namespace trade {

namespace {
const qreal kHandleSide = 6;
const qreal kMinimumWidth = 35;
const qreal kMinimumHeight = 20;
}

int TemplateItemGeometry::PixelsFromMm(int mm)
{
    // 96 pixels to an inch of 25.4 mm, with the fraction cut off: 210 mm is 793.7, so 793.
    return static_cast<int>(mm * 96.0 / 25.4);
}

QVector<QRectF> TemplateItemGeometry::Handles(const QRectF &frame)
{
    const qreal x = frame.x(), y = frame.y(), w = frame.width(), h = frame.height();
    const qreal half = kHandleSide / 2;
    // The squares lie inside the frame, flush with its edges. With a frame 100 wide at x 0 they
    // start at 0, 47 and 94.
    const QPointF corners[] = {{x, y}, {x + w / 2 - half, y}, {x + w - kHandleSide, y},
                               {x, y + h / 2 - half}, {x + w - kHandleSide, y + h / 2 - half},
                               {x, y + h - kHandleSide}, {x + w / 2 - half, y + h - kHandleSide},
                               {x + w - kHandleSide, y + h - kHandleSide}};
    QVector<QRectF> handles;
    for (const QPointF &corner : corners)
        handles.append(QRectF(corner, QSizeF(kHandleSide, kHandleSide)));
    return handles;
}

QRectF TemplateItemGeometry::ClampedMove(const QRectF &frame, qreal dx, qreal dy, int boundWidth,
                                         int boundHeight)
{
    qreal nx = qMax<qreal>(0, frame.x() + dx);
    qreal ny = qMax<qreal>(0, frame.y() + dy);
    // The far edge is checked after the near one and so has the last word: x 50, width 40, dx 30
    // and a bound of 100 give 80, then 60.
    if (nx + frame.width() > boundWidth)
        nx = boundWidth - frame.width();
    if (ny + frame.height() > boundHeight)
        ny = boundHeight - frame.height();
    return QRectF(nx, ny, frame.width(), frame.height());
}

TemplateItemGeometry::Drag TemplateItemGeometry::Resized(int handle, const QRectF &frame,
                                                         const QPointF &pointer, const QPointF &last)
{
    // Starts from the unchanged values, so an axis whose step is refused keeps its old size while
    // the other may still change.
    Drag drag{frame, last};
    StepWidth(handle, frame, pointer, drag);
    StepHeight(handle, frame, pointer, drag);
    return drag;
}

void TemplateItemGeometry::StepWidth(int handle, const QRectF &frame, const QPointF &pointer, Drag &drag)
{
    const qreal x = frame.x(), w = frame.width();
    if (handle == 1 || handle == 4) {
        // Measured from the fixed right edge, so last is not needed: at x 10 and width 100, a
        // pointer at 30 leaves 80, but one at 80 would leave 30 and is refused.
        if (x + w - pointer.x() >= kMinimumWidth)
            drag.frame.setLeft(pointer.x());
    } else if (handle == 3 || handle == 5 || handle == 8) {
        // Grows by the pointer's way since last: width 100, last 108 and pointer 120 give 112. A
        // refused step leaves last alone, so the way is still counted from the last accepted
        // position.
        const qreal width = w + pointer.x() - drag.last.x();
        if (width >= kMinimumWidth) {
            drag.frame.setWidth(width);
            // handle 5 moves only sideways, so it takes the whole pointer
            if (handle == 5)
                drag.last = pointer;
            else
                drag.last.setX(pointer.x());
        }
    } else if (handle == 6) {
        const qreal width = w + drag.last.x() - pointer.x();
        if (width >= kMinimumWidth) {
            // setX holds the right edge and so changes the width; setWidth has to follow it.
            drag.frame.setX(pointer.x());
            drag.frame.setWidth(width);
            drag.last.setX(pointer.x());
        }
    }
}

void TemplateItemGeometry::StepHeight(int handle, const QRectF &frame, const QPointF &pointer, Drag &drag)
{
    const qreal y = frame.y(), h = frame.height();
    if (handle == 1 || handle == 2) {
        const qreal height = y + h - pointer.y();
        // the top middle handle keeps the height above the minimum
        const bool allowed = handle == 2 ? height > kMinimumHeight : height >= kMinimumHeight;
        // With y 0 and height 50, a pointer at 30 leaves exactly 20, which handle 1 accepts and
        // handle 2 refuses.
        if (allowed) {
            drag.frame.setY(pointer.y());
            drag.frame.setHeight(height);
        }
    } else if (handle == 3) {
        // StepWidth has run by now but moved only the x of last for this handle, so its y is still
        // the old one.
        const qreal height = h + drag.last.y() - pointer.y();
        if (height >= kMinimumHeight) {
            drag.frame.setY(pointer.y());
            drag.frame.setHeight(height);
            drag.last.setY(pointer.y());
        }
    } else if (handle == 6 || handle == 7 || handle == 8) {
        const qreal height = h + pointer.y() - drag.last.y();
        if (height >= kMinimumHeight) {
            drag.frame.setHeight(height);
            if (handle == 7)
                drag.last = pointer;
            else
                drag.last.setY(pointer.y());
        }
    }
}

} // namespace trade
} // namespace Zentrova
