/*
 * Covers its parent with a translucent layer of pictures, or shows a single tip, and closes itself
 * through OnChangeImg. A container fills the widget and holds either the tip's label or the
 * picture labels, so an instance is set up with SetTip or with SetImages. Both take the focus,
 * because losing it is one of the ways to close; the timer and the clicks are the others.
 */
#include "shell/mainframeui/WizardWidget.h"

#include "common/core/ui/OutsideRichText.h"
#include "shell/mainframeui/CursorWidget.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QTimer>

namespace Zentrova {
namespace mainframe {

namespace {

// A widget accepts only one layout, so owner must not have one yet.
QHBoxLayout *TightRow(QWidget *owner)
{
    auto *layout = new QHBoxLayout(owner);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

} // namespace

WizardWidget::WizardWidget(QWidget *parent)
    : QWidget(parent)
{
    m_pTimer = new QTimer(this);
    m_pContainer = new QWidget(this);
    m_pLabel = new QLabel(m_pContainer);
    TightRow(this)->addWidget(m_pContainer);
    connect(m_pTimer, &QTimer::timeout, this, &WizardWidget::OnChangeImg);
    // By default a press anywhere closes the widget; SetClickArea takes this connection away.
    connect(this, &WizardWidget::clicked, this, &WizardWidget::OnChangeImg);
    setFocusPolicy(Qt::ClickFocus);
}

void WizardWidget::SetTip(const QString &text, const QRect &rect, const QString &imageName, int msec)
{
    TightRow(m_pContainer)->addWidget(m_pLabel);
    const QString image = imageName.isEmpty() ? QStringLiteral("information1.png") : imageName;
    m_pLabel->setStyleSheet(QStringLiteral("background-image: url(:/images/%1)").arg(image));
    m_pLabel->setAlignment(Qt::AlignCenter);
    // A tip may tell the server's reason.
    core::ui::OutsideRichText::Show(m_pLabel, text);
    setGeometry(rect);
    setFocus(Qt::OtherFocusReason);
    // The timer would repeat, but OnChangeImg stops it at the first timeout.
    if (msec != -1)
        m_pTimer->start(msec);
}

// A picture that cannot be found leaves its label empty and unplaced: the
// veil and the click area still work.
void WizardWidget::SetImages(const QList<WizardImage> &images)
{
    // Without a parent the size stays as it is, and only the position changes.
    setGeometry(parentWidget() ? parentWidget()->rect() : geometry());
    move(0, 0);
    // The style has no selector, so it also applies to the container's children; that is why
    // pictures and click area set their own transparent background.
    m_pContainer->setStyleSheet(QStringLiteral("background:transparent;background-color:rgba(0,0,0,95)"));
    // The tip's label has no part in the guide; shown, it would darken the veil once more.
    m_pLabel->hide();
    for (const WizardImage &image : images) {
        auto *label = new QLabel(m_pContainer);
        label->setStyleSheet(QStringLiteral("background-color:transparent"));
        if (QFile::exists(image.path)) {
            label->setPixmap(QPixmap(image.path));
            label->setGeometry(image.rect);
        }
    }
    setFocus(Qt::OtherFocusReason);
}

void WizardWidget::SetClickArea(const QRect &rect)
{
    // Later siblings lie on top, so calling this after SetImages puts the area above the pictures.
    auto *area = new CursorWidget(m_pContainer);
    area->setStyleSheet(QStringLiteral("background-color:transparent"));
    area->setCursor(Qt::PointingHandCursor);
    area->setGeometry(rect);
    // Presses elsewhere still emit clicked but no longer close the guide.
    disconnect(this, &WizardWidget::clicked, this, &WizardWidget::OnChangeImg);
    connect(area, &CursorWidget::clicked, this, &WizardWidget::OnChangeImg);
}

void WizardWidget::OnChangeImg()
{
    close();
    if (m_pTimer->isActive())
        m_pTimer->stop();
}

void WizardWidget::mousePressEvent(QMouseEvent *)
{
    // The base class is not called, so the press stays accepted and does not travel on to the
    // parent.
    emit clicked();
}

void WizardWidget::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    OnChangeImg();
}

} // namespace mainframe
} // namespace Zentrova
