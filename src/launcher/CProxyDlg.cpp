/*
 * Shows a frameless wait window and reduces its outcome to the dialog result: OnUpdaterFinished
 * accepts, the cancel button rejects, and the caller of exec reads which it was. Title strip, body
 * and texts are painted by hand; the button is the one child widget.
 */
#include "launcher/CProxyDlg.h"

#include "launcher/CButtonEx.h"
#include "launcher/LauncherFont.h"

#include <QMouseEvent>
#include <QPainter>

namespace Zentrova {
namespace launcher {

namespace {

// 222 x 81 dialog units with the 9-point dialog font's base units of 7 x 15 pixels.
constexpr int kWidth = 389;
// Horizontal units are quarters of the base width and vertical ones eighths of the base height:
// 222 * 7 / 4 = 388.5 gives 389, and 81 * 15 / 8 = 151.875 gives 152.
constexpr int kHeight = 152;
constexpr int kTitleHeight = 30;
const QColor kOutline(205, 205, 205);
const QColor kTitleFill(244, 244, 244);
const QColor kBodyFill(253, 253, 253);
const QColor kTextColor(16, 16, 16);

} // namespace

CProxyDlg::CProxyDlg(QWidget *parent)
    : QDialog(parent, Qt::Window | Qt::FramelessWindowHint)
    , m_cancelButton(new CButtonEx(QStringLiteral("取消启动"), this))
{
    setFixedSize(kWidth, kHeight);
    setWindowTitle(QStringLiteral("橙岭工作台"));
    m_cancelButton->setGeometry(290, 90, 70, 30);
    connect(m_cancelButton, &CButtonEx::clicked, this, &CProxyDlg::reject);
}

CButtonEx *CProxyDlg::CancelButton() const
{
    return m_cancelButton;
}

void CProxyDlg::OnUpdaterFinished()
{
    accept();
}

void CProxyDlg::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(kOutline);
    // A one-pixel pen draws its right and bottom lines just outside the rectangle's size, so one
    // pixel less keeps them visible.
    const QRect whole = rect().adjusted(0, 0, -1, -1);
    painter.setBrush(kTitleFill);
    painter.drawRect(whole);
    painter.setBrush(kBodyFill);
    painter.drawRect(whole.adjusted(0, kTitleHeight, 0, 0));

    painter.setFont(SongFont(14));
    painter.setPen(kTextColor);
    const QFontMetrics metrics(painter.font());
    // drawText takes the baseline, so adding the ascent makes 9 the top of the text.
    painter.drawText(QPoint(30, 9 + metrics.ascent()), QStringLiteral("橙岭工作台"));
    painter.drawText(QPoint(60, 50 + metrics.ascent()),
                     QStringLiteral("正在升级到新版本，大概需要10秒钟，请稍后..."));
}

// The whole surface drags the window, as a title bar would.
void CProxyDlg::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_dragOffset = event->globalPos() - frameGeometry().topLeft();
    QDialog::mousePressEvent(event);
}

void CProxyDlg::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton)
        move(event->globalPos() - m_dragOffset);
    QDialog::mouseMoveEvent(event);
}

} // namespace launcher
} // namespace Zentrova
