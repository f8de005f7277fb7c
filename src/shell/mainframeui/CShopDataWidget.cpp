/*
 * Builds the dashboard's cards from the first figures that arrive and afterwards refreshes those
 * same cards in place. ShopFigures drives it: Built and Updated both end in OnDataGet. Cards
 * report closing and changed settings back here to be stored, and the overlay returns a map of
 * which groups to show. Closed cards are hidden, not deleted, so they go on being refreshed.
 */
#include "shell/mainframeui/CShopDataWidget.h"

#include "common/core/ui/FlowLayout.h"
#include "shell/mainframeui/AddShopInfoGroupModules.h"
#include "shell/mainframeui/CShopGroupDataShowWidget.h"
#include "shell/mainframe/ShopDataSettings.h"
#include "shell/mainframe/ShopFigures.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

namespace Zentrova {
namespace mainframe {

CShopDataWidget::CShopDataWidget(QWidget *parent)
    : QWidget(parent)
{
    SetupUi();
    m_pFigures = new ShopFigures(this);
    connect(m_pFigures, &ShopFigures::Built, this, &CShopDataWidget::OnDataGet);
    connect(m_pFigures, &ShopFigures::Updated, this, &CShopDataWidget::OnDataGet);
    connect(m_pAddBtn, &QPushButton::clicked, this, &CShopDataWidget::OnClickAddMore);
    // Started last, so that a signal raised during the start already finds its slot connected.
    m_pFigures->Start();
}

void CShopDataWidget::SetupUi()
{
    setObjectName(QStringLiteral("CShopDataWidget"));
    m_pAddBtn = new QPushButton(this);
    m_pAddBtn->setObjectName(QStringLiteral("AddShopInfoBtn"));
    m_pAddBtn->move(10, 10);
    m_pAddBtn->setCursor(Qt::PointingHandCursor);
    m_pNoteLabel = new QLabel(tr("数据更新间隔时间为0.5小时"), this);
    m_pNoteLabel->setObjectName(QStringLiteral("ShopDataNote"));
    m_pNoteLabel->setStyleSheet(QStringLiteral("color:#999999"));
    m_pNoteLabel->move(120, 18);
    m_pNoteLabel->adjustSize();
    m_GroupDataArea = new QScrollArea(this);
    m_GroupDataArea->setObjectName(QStringLiteral("m_GroupDataArea"));
    m_GroupDataArea->setWidgetResizable(true);
    m_GroupData = new QWidget();
    m_GroupData->setObjectName(QStringLiteral("m_GroupData"));
    m_pFlowLayout = new FlowLayout(m_GroupData, 0, 10, 10);
    m_GroupDataArea->setWidget(m_GroupData);
}

ShopFigures *CShopDataWidget::Figures() const
{
    return m_pFigures;
}

void CShopDataWidget::OnDataGet()
{
    // Whichever signal comes first builds the cards; later ones add none, so the set of groups is
    // fixed by the first call.
    if (m_bFirstBuild) {
        BuildCards();
        m_bFirstBuild = false;
        return;
    }
    for (CShopGroupDataShowWidget *card : m_cards)
        card->Refresh();
}

void CShopDataWidget::BuildCards()
{
    for (const QString &group : m_pFigures->Groups())
        AddCard(group);
}

void CShopDataWidget::AddCard(const QString &group)
{
    auto *card = new CShopGroupDataShowWidget(this);
    connect(card, &CShopGroupDataShowWidget::ItemCfgChanged, this, &CShopDataWidget::OnItemCfgChanged);
    m_cards.insert(group, card);
    // The card keeps these pointers and later refreshes read through them, so the figures must
    // stay valid as long as the card uses them. Both lists have to be set before Refresh, which
    // builds the labels and settings from them.
    card->SetTodayFigures(m_pFigures->TodayFigures(group));
    card->SetOtherFigures(m_pFigures->OtherFigures(group));
    card->SetIconPath(ShopFigures::IconOf(group));
    card->SetTitle(group);
    card->SetGroupName(group);
    m_pFlowLayout->addWidget(card);
    card->Refresh();
    connect(card, &CShopGroupDataShowWidget::CloseSignal, this, &CShopDataWidget::OnGroupWidgetClose);
    // A group stored as not shown still gets a complete card, which stays hidden until the overlay
    // brings it back.
    card->setVisible(ShopDataSettings::IsGroupShown(group));
}

void CShopDataWidget::OnItemCfgChanged(const QString &group)
{
    m_pFigures->StoreCardChoices(group);
}

void CShopDataWidget::OnGroupWidgetClose()
{
    // One slot serves all cards, so the sender tells which one was closed.
    auto *card = qobject_cast<CShopGroupDataShowWidget *>(sender());
    if (!card)
        return;
    card->hide();
    ShopDataSettings::SetGroupShown(card->GroupName(), false);
}

void CShopDataWidget::OnClickAddMore()
{
    if (!m_pAddModules) {
        m_pAddModules = new AddShopInfoGroupModules(this);
        connect(m_pAddModules, &AddShopInfoGroupModules::GroupShowChanged, this, &CShopDataWidget::OnGroupShowChanged);
    }
    // Filled anew on each opening, which discards ticks left by a cancelled one.
    m_pAddModules->SetGroups(m_pFigures->LastReply(), m_pFigures->GroupShow());
    m_pAddModules->setGeometry(rect());
    m_pAddModules->show();
    m_pAddModules->raise();
}

void CShopDataWidget::OnGroupShowChanged(const QMap<QString, bool> &groupShow)
{
    // Walks the cards and not the map: with cards A and B and a map holding just A = false, A is
    // hidden and stored while B keeps its state.
    for (auto it = m_cards.cbegin(); it != m_cards.cend(); ++it) {
        if (!groupShow.contains(it.key()))
            continue;
        const bool shown = groupShow.value(it.key());
        it.value()->setVisible(shown);
        ShopDataSettings::SetGroupShown(it.key(), shown);
    }
}

void CShopDataWidget::mousePressEvent(QMouseEvent *event)
{
    emit HideOtherSubWindow();
    QWidget::mousePressEvent(event);
}

void CShopDataWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_GroupDataArea->setGeometry(10, 50, width(), height() - 50);
    // The overlay is in no layout and has to follow the size by hand; it does not exist before the
    // first click on the add button.
    if (m_pAddModules)
        m_pAddModules->setGeometry(rect());
}

} // namespace mainframe
} // namespace Zentrova
