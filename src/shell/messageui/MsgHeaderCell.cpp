#include "shell/messageui/MsgHeaderCell.h"

#include <QPainter>
#include <QStyle>
#include <QWidget>

namespace Zentrova {
namespace mainframe {

namespace {

// A label's alignment: left, centred in height, tabs expanded.
const int kAlignment = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextExpandTabs;

} // namespace

MsgHeaderCell::MsgHeaderCell(const QWidget *owner)
    : m_owner(owner)
{
}

void MsgHeaderCell::SetText(const QString &text)
{
    m_text = text;
    m_pixmap = QPixmap();
}

void MsgHeaderCell::SetPixmap(const QPixmap &pixmap)
{
    m_pixmap = pixmap;
    m_text.clear();
}

// A text runs the way its own letters read, as in a label.
int MsgHeaderCell::TextAlignment() const
{
    const Qt::LayoutDirection direction = m_text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    return int(QStyle::visualAlignment(direction, QFlag(kAlignment)));
}

void MsgHeaderCell::Paint(QPainter &painter) const
{
    painter.save();
    painter.setClipRect(m_rect, Qt::IntersectClip);
    QStyle *style = m_owner->style();
    if (!m_pixmap.isNull()) {
        style->drawItemPixmap(&painter, m_rect, kAlignment, m_pixmap);
    } else {
        const int direction = m_text.isRightToLeft() ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight;
        style->drawItemText(&painter, m_rect, TextAlignment() | direction, m_owner->palette(),
                            m_owner->isEnabled(), m_text, QPalette::WindowText);
    }
    painter.restore();
}

// Measured in the header's font of the moment: the layout asks again after
// the style sheet gave it its own.
QSize MsgHeaderCell::sizeHint() const
{
    if (!m_pixmap.isNull())
        return m_pixmap.size() / m_pixmap.devicePixelRatio();
    const int flags = TextAlignment() & ~(Qt::AlignVCenter | Qt::AlignHCenter);
    return m_owner->fontMetrics().boundingRect(0, 0, 2000, 2000, flags, m_text).size();
}

// One line of text or a picture does not shrink, and grows only where the
// header's stretch does not take the room.
QSize MsgHeaderCell::minimumSize() const
{
    return sizeHint();
}

QSize MsgHeaderCell::maximumSize() const
{
    return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

Qt::Orientations MsgHeaderCell::expandingDirections() const
{
    return {};
}

bool MsgHeaderCell::isEmpty() const
{
    return false;
}

void MsgHeaderCell::setGeometry(const QRect &rect)
{
    m_rect = rect;
}

QRect MsgHeaderCell::geometry() const
{
    return m_rect;
}

} // namespace mainframe
} // namespace Zentrova
