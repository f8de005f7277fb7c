/*
 * Draws a picture over the right end of a line edit, placed by a static helper that needs sizes
 * alone.
 */
#include "WarePlugin/widgets/LineEditWithSearchIcon.h"

#include <QPainter>

namespace Zentrova {
namespace ware {

LineEditWithSearchIcon::LineEditWithSearchIcon(QWidget *parent)
    : QLineEdit(parent)
    , m_icon(QStringLiteral(":/images/combo_search.png"))
{
}

QRect LineEditWithSearchIcon::IconTarget(const QSize &pixmap, const QSize &field)
{
    if (pixmap.width() <= 0 || pixmap.height() <= 0)
        return QRect();
    // A 30x15 picture in a 120x20 field gets the square at x 100, shrinks to 20x10 and ends up at
    // (100, 5).
    const QRect square(field.width() - field.height(), 0, field.height(), field.height());
    QSize drawn = pixmap;
    if (drawn.width() > square.width() || drawn.height() > square.height())
        drawn = drawn.scaled(square.size(), Qt::KeepAspectRatio);
    // Each edge moves in by half the difference, so an odd one leaves a pixel more.
    const int dx = (square.width() - drawn.width()) / 2;
    const int dy = (square.height() - drawn.height()) / 2;
    return square.adjusted(dx, dy, -dx, -dy);
}

void LineEditWithSearchIcon::paintEvent(QPaintEvent *event)
{
    // The base paints first, since its background would otherwise cover the picture.
    QLineEdit::paintEvent(event);
    if (m_icon.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(IconTarget(m_icon.size(), size()), m_icon);
}

} // namespace ware
} // namespace Zentrova
