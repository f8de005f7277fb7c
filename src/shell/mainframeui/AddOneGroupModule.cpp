/*
 * Shows one group as a title row with a check box above two columns of figure names, parted by a
 * line. The contents are fixed at construction; afterwards the widget only reports clicks on the
 * box through AddGroupSig and stores nothing itself, so the receiver has to act on the choice.
 */
#include "shell/mainframeui/AddOneGroupModule.h"

#include "shell/mainframe/ShopDataItem.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace Zentrova {
namespace mainframe {

AddOneGroupModule::AddOneGroupModule(const QList<network::request::ShopInfoItem> &figures, bool checked,
                                     QWidget *parent)
    : QWidget(parent)
    , m_figures(figures)
{
    SetupUi();
    // first() needs a non-empty list. Without figures the title stays blank and both columns stay
    // empty. The title comes from the first figure alone, so the list should hold a single group.
    if (!m_figures.isEmpty()) {
        m_GroupName->setText(m_figures.first().group);
        AddFigureNames();
    }
    // The connection is to clicked, which setChecked() does not emit, so showing the initial state
    // never looks like the merchant's choice.
    m_AddBtn->setChecked(checked);
    connect(m_AddBtn, &QCheckBox::clicked, this, &AddOneGroupModule::OnAddBtnClicked);
}

void AddOneGroupModule::SetupUi()
{
    setObjectName(QStringLiteral("AddOneGroupModule"));
    // A QWidget subclass needs this attribute to paint a background given by a style sheet.
    setAttribute(Qt::WA_StyledBackground);
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    verticalLayout->setSpacing(0);
    m_AddGroupTitle = new QWidget(this);
    m_AddGroupTitle->setObjectName(QStringLiteral("m_AddGroupTitle"));
    auto *titleRow = new QHBoxLayout(m_AddGroupTitle);
    m_GroupName = new QLabel(m_AddGroupTitle);
    m_GroupName->setObjectName(QStringLiteral("m_GroupName"));
    m_AddBtn = new QCheckBox(m_AddGroupTitle);
    m_AddBtn->setObjectName(QStringLiteral("m_AddBtn"));
    titleRow->addWidget(m_GroupName);
    titleRow->addStretch();
    titleRow->addWidget(m_AddBtn);
    verticalLayout->addWidget(m_AddGroupTitle);

    m_AddGroupData = new QWidget(this);
    m_AddGroupData->setObjectName(QStringLiteral("m_AddGroupData"));
    // Must exist before AddColumn(), which appends to it. The order of the calls gives the order
    // on screen: today, line, others.
    m_DataLayout = new QHBoxLayout(m_AddGroupData);
    m_DataLayout->setContentsMargins(0, 0, 0, 0);
    m_DataLayout->setSpacing(0);
    m_TodayDataWidget = AddColumn("m_TodayDataWidget", "m_TodayLayout", m_TodayLayout);
    line = new QFrame(m_AddGroupData);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    m_DataLayout->addWidget(line);
    m_YestodayDataWidget = AddColumn("m_YestodayDataWidget", "m_YestodayLayout", m_YestodayLayout);
    verticalLayout->addWidget(m_AddGroupData);
}

// Gives back two results: the column as return value and its new layout through the reference, so
// that the caller's member is set for AddFigureNames().
QWidget *AddOneGroupModule::AddColumn(const char *name, const char *layoutName, QVBoxLayout *&layout)
{
    auto *column = new QWidget(m_AddGroupData);
    column->setObjectName(QLatin1String(name));
    layout = new QVBoxLayout(column);
    layout->setObjectName(QLatin1String(layoutName));
    layout->setSpacing(0);
    layout->setContentsMargins(10, 15, 10, 15);
    m_DataLayout->addWidget(column);
    return column;
}

void AddOneGroupModule::AddFigureNames()
{
    for (const network::request::ShopInfoItem &figure : m_figures) {
        // A key such as "todayPv" goes to the left column and "yesterdayPv" to the right. The test
        // is case-sensitive, so "TodayPv" goes right as well.
        const bool today = ShopDataItem::IsTodayKey(figure.key);
        QWidget *column = today ? m_TodayDataWidget : m_YestodayDataWidget;
        QVBoxLayout *layout = today ? m_TodayLayout : m_YestodayLayout;
        layout->addWidget(new QLabel(figure.name, column));
    }
}

void AddOneGroupModule::OnAddBtnClicked()
{
    // The box has already changed when clicked arrives, so the new state is sent. The name is sent
    // without surrounding spaces, and is empty for a widget built without figures.
    emit AddGroupSig(m_GroupName->text().trimmed(), m_AddBtn->isChecked());
}

} // namespace mainframe
} // namespace Zentrova
