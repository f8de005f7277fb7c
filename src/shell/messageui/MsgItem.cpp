#include "shell/messageui/MsgItem.h"

#include "common/core/ui/OutsideRichText.h"
#include "shell/messageui/MsgItemWidget.h"
#include "shell/pluginui/WebAddress.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace Zentrova {
namespace mainframe {

MsgItem::MsgItem(QWidget *parent)
    : QWidget(parent)
{
    SetupUi();
    m_header = new MsgItemWidget(this);
    connect(m_header, &MsgItemWidget::clicked, this, &MsgItem::OnShowDetails);
    connect(m_header, &MsgItemWidget::clicked, this, &MsgItem::clicked);
    static_cast<QVBoxLayout *>(layout())->insertWidget(0, m_header);
}

void MsgItem::SetupUi()
{
    setObjectName(QStringLiteral("MsgItem"));
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout_2"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
}

// Most entries of a page are never opened: their details, a rich text label
// in a widget of its own, are built on the first opening.
void MsgItem::SetupDetails()
{
    m_details = new QWidget(this);
    m_details->setObjectName(QStringLiteral("widget"));
    auto *detailsLayout = new QVBoxLayout(m_details);
    detailsLayout->setObjectName(QStringLiteral("verticalLayout"));
    detailsLayout->setSpacing(0);
    detailsLayout->setContentsMargins(0, 0, 0, 0);
    m_ContentLabel = new QLabel(m_details);
    m_ContentLabel->setObjectName(QStringLiteral("m_ContentLabel"));
    ShowContent();
    m_ContentLabel->setWordWrap(true);
    m_ContentLabel->setMargin(10);
    m_ContentLabel->setTextInteractionFlags(Qt::TextBrowserInteraction);
    // Qt's own link opening hands file: and any registered scheme to the desktop.
    m_ContentLabel->setOpenExternalLinks(false);
    connect(m_ContentLabel, &QLabel::linkActivated, this,
            [](const QString &link) { Plugin::OpenWebAddress(QUrl(link)); });
    detailsLayout->addWidget(m_ContentLabel);
    layout()->addWidget(m_details);
}

void MsgItem::SetRead(bool read)
{
    m_header->SetRead(read);
}

void MsgItem::SetTitle(const QString &title)
{
    m_header->SetTitle(title);
}

void MsgItem::SetTime(const QDateTime &time)
{
    m_header->SetTime(time.toString(QStringLiteral("MM-dd hh:mm:ss")));
}

void MsgItem::SetContent(const QString &html)
{
    m_content = html;
    if (m_ContentLabel)
        ShowContent();
}

// The content comes from the server: its pictures are not shown, a note
// stands in their place.
void MsgItem::ShowContent()
{
    core::ui::OutsideRichText::Show(m_ContentLabel, m_content);
}

void MsgItem::Collapse()
{
    if (m_details)
        m_details->hide();
    m_bExpanded = false;
    m_header->SetCollapsed();
}

void MsgItem::OnShowDetails()
{
    if (!m_header->IsRead()) {
        m_header->SetRead(true);
        emit read(m_nId);
    }
    m_bExpanded = !m_bExpanded;
    if (!m_details)
        SetupDetails();
    m_details->setVisible(m_bExpanded);
}

void MsgItem::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QColor(229, 229, 229));
    painter.drawLine(33, height() - 1, width() - 10, height() - 1);
}

} // namespace mainframe
} // namespace Zentrova
