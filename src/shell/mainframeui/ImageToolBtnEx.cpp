#include "shell/mainframeui/ImageToolBtnEx.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace Zentrova {
namespace mainframe {

ImageToolBtnEx::ImageToolBtnEx(QWidget *parent)
    : QToolButton(parent)
{
    installEventFilter(this);
    setMouseTracking(true);
}

void ImageToolBtnEx::SetImage(const QString &file)
{
    m_strImage = file;
    m_rcApplied = QRect();
    SetIconState(Normal);
}

// The picture must be as wide and as high as the rectangle; where the
// rectangle reaches past it does not matter. The icon in place is not set
// again: setting it repaints, and a disabled button gets here on every event.
void ImageToolBtnEx::SetIconState(int state)
{
    if (m_strImage.isEmpty() || state < Normal || state > Disabled)
        return;
    const QRect rect = StateRect(state);
    if (rect.isEmpty() || rect == m_rcApplied)
        return;
    const QPixmap picture(m_strImage);
    if (picture.width() >= rect.width() && picture.height() >= rect.height()) {
        setIcon(QIcon(picture.copy(rect)));
        m_rcApplied = rect;
    }
}

QRect ImageToolBtnEx::StateRect(int state) const
{
    switch (state) {
    case Normal:
        return m_rcNormal;
    case Hover:
        return m_rcHover;
    case Pressed:
        return m_rcPressed;
    default:
        return m_rcDisabled;
    }
}

bool ImageToolBtnEx::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this) {
        if (event->type() == QEvent::Leave)
            SetIconState(Normal);
        else if (event->type() == QEvent::Enter)
            SetIconState(Hover);
        else if (event->type() == QEvent::MouseButtonPress
                 && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            SetIconState(Pressed);
        else if (!isEnabled())
            SetIconState(Disabled);
    }
    return QToolButton::eventFilter(watched, event);
}

void ImageToolBtnEx::paintEvent(QPaintEvent *event)
{
    QToolButton::paintEvent(event);
    if (!m_bShowMark)
        return;
    const QPixmap mark(QStringLiteral(":/images/new.png"));
    if (!mark.isNull())
        QPainter(this).drawPixmap(m_nMarkX, m_nMarkY, mark);
}

void ImageToolBtnEx::SetShowReminder(bool show)
{
    m_bShowMark = show;
    repaint();
}

void ImageToolBtnEx::SetShowReminder(int count)
{
    m_bShowMark = count > 0;
    repaint();
}

} // namespace mainframe
} // namespace Zentrova
