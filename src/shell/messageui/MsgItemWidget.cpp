#include "shell/messageui/MsgItemWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>

namespace Zentrova {
namespace mainframe {

namespace {

const int kTitleWidth = 280;

QLabel *NewHeaderLabel(const char *name, QWidget *parent)
{
    auto *label = new QLabel(QStringLiteral("TextLabel"), parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

} // namespace

MsgItemWidget::MsgItemWidget(QWidget *parent)
    : QWidget(parent)
{
    SetupUi();
    SetRead(false);
    ShowArrow();
    connect(this, &MsgItemWidget::clicked, this, &MsgItemWidget::OnClicked);
}

void MsgItemWidget::SetupUi()
{
    setObjectName(QStringLiteral("MsgItemWidget"));
    setFixedSize(420, 30);
    setWindowTitle(QStringLiteral("MsgItemWidget"));
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(6);
    // The header is 30 pixels high: margins of 11 above and below would leave
    // its texts 8 pixels.
    layout->setContentsMargins(11, 0, 11, 0);
    m_iconLabel = NewHeaderLabel("iconLabel", this);
    m_titleLabel = NewHeaderLabel("titleLabel", this);
    // An elided title read as markup shows cut tags.
    m_titleLabel->setTextFormat(Qt::PlainText);
    m_arrowLabel = NewHeaderLabel("arrowLabel", this);
    m_timeLabel = NewHeaderLabel("timeLabel", this);
    layout->addWidget(m_iconLabel);
    layout->addWidget(m_titleLabel);
    layout->addWidget(m_arrowLabel);
    layout->addStretch(1);
    layout->addWidget(m_timeLabel);
}

void MsgItemWidget::SetRead(bool read)
{
    m_iconLabel->setPixmap(QPixmap(read ? QStringLiteral(":/images/msgcenter_icon_read.png")
                                        : QStringLiteral(":/images/msgcenter_icon_unread.png")));
    m_bRead = read;
}

void MsgItemWidget::SetTitle(const QString &title)
{
    m_titleLabel->setText(m_titleLabel->fontMetrics().elidedText(title, Qt::ElideRight, kTitleWidth));
    m_titleLabel->setToolTip(title);
}

void MsgItemWidget::SetTime(const QString &text)
{
    m_timeLabel->setText(text);
}

void MsgItemWidget::SetCollapsed()
{
    m_bCollapsed = true;
    ShowArrow();
}

void MsgItemWidget::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    emit clicked();
}

void MsgItemWidget::OnClicked()
{
    m_bCollapsed = !m_bCollapsed;
    ShowArrow();
}

void MsgItemWidget::ShowArrow()
{
    m_arrowLabel->setPixmap(QPixmap(m_bCollapsed ? QStringLiteral(":/images/msgcenter_dlg_item_down.png")
                                                 : QStringLiteral(":/images/msgcenter_dlg_item_up.png")));
}

} // namespace mainframe
} // namespace Zentrova
