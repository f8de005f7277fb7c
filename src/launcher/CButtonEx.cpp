/*
 * Draws a flat push button whose look depends on m_state alone. The mouse handlers move that
 * state, repaint when it changes and pass the event on to QAbstractButton, which does the actual
 * clicking; paintEvent then turns the state into an outline colour.
 */
#include "launcher/CButtonEx.h"

#include "launcher/LauncherFont.h"

#include <QPainter>

namespace Zentrova {
namespace launcher {

namespace {

QColor OutlineColor(CButtonEx::State state)
{
    switch (state) {
    case CButtonEx::Hot:
        return QColor(200, 101, 103);
    case CButtonEx::Pressed:
        return QColor(0, 101, 103);
    default:
        return QColor(100, 101, 103);
    }
}

} // namespace

CButtonEx::CButtonEx(const QString &caption, QWidget *parent)
    : QAbstractButton(parent)
{
    setText(caption);
    setAttribute(Qt::WA_Hover);
}

CButtonEx::State CButtonEx::VisualState() const
{
    return m_state;
}

void CButtonEx::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(OutlineColor(m_state), 1));
    painter.setBrush(Qt::white);
    // The half-pixel inset keeps the one-pixel pen inside the widget and on pixel centres: at a
    // width of 70 the outline runs from 0.5 to 69.5.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    painter.setFont(SongFont(13));
    painter.setPen(Qt::black);
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
}

void CButtonEx::enterEvent(QEvent *event)
{
    MoveTo(Normal, Hot);
    QAbstractButton::enterEvent(event);
}

void CButtonEx::leaveEvent(QEvent *event)
{
    if (m_state != Normal) {
        m_state = Normal;
        update();
    }
    QAbstractButton::leaveEvent(event);
}

void CButtonEx::mousePressEvent(QMouseEvent *event)
{
    // A press before the hover was noticed keeps the normal look.
    MoveTo(Hot, Pressed);
    QAbstractButton::mousePressEvent(event);
}

void CButtonEx::mouseReleaseEvent(QMouseEvent *event)
{
    MoveTo(Pressed, Hot);
    QAbstractButton::mouseReleaseEvent(event);
}

void CButtonEx::MoveTo(State from, State to)
{
    // A change happens only from the expected state: once a leave has set Normal, a later release
    // cannot turn the button Hot.
    if (m_state != from)
        return;
    m_state = to;
    update();
}

} // namespace launcher
} // namespace Zentrova
