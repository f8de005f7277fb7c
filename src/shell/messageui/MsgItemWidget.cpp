#include "shell/messageui/MsgItemWidget.h"

#include "common/core/ui/OutsideRichText.h"
#include "shell/messageui/MsgHeaderCell.h"

#include <QHBoxLayout>
#include <QHelpEvent>
#include <QPainter>
#include <QPixmap>
#include <QToolTip>

namespace Zentrova {
namespace mainframe {

namespace {

const int kTitleWidth = 280;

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
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(6);
    // The header is 30 pixels high: margins of 11 above and below would leave
    // its texts 8 pixels.
    layout->setContentsMargins(11, 0, 11, 0);
    m_icon = NewCell();
    m_title = NewCell();
    m_arrow = NewCell();
    layout->addStretch(1);
    m_time = NewCell();
}

// The layout owns its cells.
MsgHeaderCell *MsgItemWidget::NewCell()
{
    auto *cell = new MsgHeaderCell(this);
    layout()->addItem(cell);
    return cell;
}

// A cell of another size moves the ones after it.
void MsgItemWidget::CellsChanged()
{
    layout()->invalidate();
    update();
}

void MsgItemWidget::SetRead(bool read)
{
    m_icon->SetPixmap(QPixmap(read ? QStringLiteral(":/images/msgcenter_icon_read.png")
                                   : QStringLiteral(":/images/msgcenter_icon_unread.png")));
    m_bRead = read;
    CellsChanged();
}

// An elided title read as markup would show cut tags: the cells show plain text.
void MsgItemWidget::SetTitle(const QString &title)
{
    m_title->SetText(fontMetrics().elidedText(title, Qt::ElideRight, kTitleWidth));
    m_titleToolTip = title;
    CellsChanged();
}

void MsgItemWidget::SetTime(const QString &text)
{
    m_time->SetText(text);
    CellsChanged();
}

void MsgItemWidget::SetCollapsed()
{
    m_bCollapsed = true;
    ShowArrow();
}

bool MsgItemWidget::event(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto *help = static_cast<QHelpEvent *>(event);
    if (!ShowTitleToolTip(help->pos(), help->globalPos()))
        event->ignore();
    return true;
}

// Only the title has a tooltip; it goes when the mouse leaves the title. The
// title is plain text, also where it looks like markup.
bool MsgItemWidget::ShowTitleToolTip(const QPoint &pos, const QPoint &globalPos)
{
    if (m_titleToolTip.isEmpty() || !m_title->geometry().contains(pos))
        return false;
    QToolTip::showText(globalPos, core::ui::OutsideRichText::ToolTip(m_titleToolTip), this, m_title->geometry());
    return true;
}

void MsgItemWidget::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    emit clicked();
}

void MsgItemWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    for (const MsgHeaderCell *cell : {m_icon, m_title, m_arrow, m_time})
        cell->Paint(painter);
}

void MsgItemWidget::OnClicked()
{
    m_bCollapsed = !m_bCollapsed;
    ShowArrow();
}

void MsgItemWidget::ShowArrow()
{
    m_arrow->SetPixmap(QPixmap(m_bCollapsed ? QStringLiteral(":/images/msgcenter_dlg_item_down.png")
                                            : QStringLiteral(":/images/msgcenter_dlg_item_up.png")));
    CellsChanged();
}

} // namespace mainframe
} // namespace Zentrova
