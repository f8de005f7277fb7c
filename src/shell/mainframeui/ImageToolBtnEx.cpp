#include "shell/mainframeui/ImageToolBtnEx.h"

#include "common/utils/ZLog.h"
#include "platform/picturegate/PictureGate.h"

#include <QEvent>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace Zentrova {
namespace mainframe {

namespace {

// Far more than the cells of the tool bar's pictures reach.
const QSize kHeldSize(512, 512);

} // namespace

ImageToolBtnEx::ImageToolBtnEx(QWidget *parent)
    : QToolButton(parent)
{
    installEventFilter(this);
    setMouseTracking(true);
}

// A picture of the gate's largest size would take 64 MiB a button: the
// button keeps only the corner its cells are cut from.
void ImageToolBtnEx::SetImage(const QString &file)
{
    m_strImage = file;
    m_rcApplied = QRect();
    m_picture = QPixmap();
    m_pictureSize = QSize();
    if (!file.isEmpty() && QFileInfo::exists(file)) {
        const picture::CheckedPicture checked = picture::PictureGate::LoadFile(file);
        if (checked.Passed()) {
            m_pictureSize = checked.image.size();
            m_picture = QPixmap::fromImage(checked.image.copy(QRect(QPoint(0, 0), m_pictureSize.boundedTo(kHeldSize))));
        } else {
            ZLOG_WARN("main", picture::PictureGate::RefusalText(file, checked.verdict));
            ShowImageRefusal(picture::PictureGate::ReasonText(checked.verdict));
        }
    }
    SetIconState(Normal);
}

void ImageToolBtnEx::ShowImageRefusal(const QString &reason)
{
    setToolTip(QStringLiteral("图标未显示：%1").arg(reason));
}

// The picture must be as wide and as high as the rectangle; where the
// rectangle reaches past it does not matter. The icon in place is not set
// again: setting it repaints, and a disabled button gets here on every event.
void ImageToolBtnEx::SetIconState(int state)
{
    if (m_picture.isNull() || state < Normal || state > Disabled)
        return;
    const QRect rect = StateRect(state);
    if (rect.isEmpty() || rect == m_rcApplied)
        return;
    if (m_pictureSize.width() >= rect.width() && m_pictureSize.height() >= rect.height()) {
        setIcon(QIcon(m_picture.copy(rect)));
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
