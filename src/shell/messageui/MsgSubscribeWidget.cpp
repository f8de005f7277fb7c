/*
 * Builds a window with two tabs, each paired with a scroll area of rows, and notes whether a row
 * changed a subscription. The constructor lays out the widgets, takes both record lists from
 * MsgManager, adds a row per record and then shows the area that belongs to the current tab. Rows
 * report a change by signal, which only raises a flag here. The flags are cleared when the window
 * is shown and not when it closes, so a listener to closed can still read them.
 */
#include "shell/messageui/MsgSubscribeWidget.h"

#include "message/MsgManager.h"
#include "shell/messageui/MsgSubscribeItemWidget.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QTabBar>
#include <QVBoxLayout>

namespace Zentrova {
namespace mainframe {

using message::MsgManager;

MsgSubscribeWidget::MsgSubscribeWidget(QWidget *parent)
    : QWidget(parent, Qt::WindowCloseButtonHint)
{
    // Has to come first: AddRows fills the layouts made here, and OnMsgTypeChanged reads the tab
    // bar.
    SetupUi();
    m_categoryInfos = MsgManager::Instance()->GetCategoryInfoList();
    m_servernoInfos = MsgManager::Instance()->GetServernoInfoList();
    AddRows();
    // Called by hand because currentChanged is connected only afterwards; without it both areas
    // would show at once until the first tab switch.
    OnMsgTypeChanged();
    connect(m_pTabBar, &QTabBar::currentChanged, this, &MsgSubscribeWidget::OnMsgTypeChanged);
}

void MsgSubscribeWidget::SetupUi()
{
    setObjectName(QStringLiteral("MsgSubscribeWidget"));
    resize(648, 430);
    setWindowIcon(QIcon(QStringLiteral(":/images/logo.png")));
    setWindowTitle(tr("消息订阅"));
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    outer->setSpacing(0);
    auto *tabRow = new QHBoxLayout;
    tabRow->setObjectName(QStringLiteral("horizontalLayout"));
    tabRow->setSpacing(0);
    tabRow->setContentsMargins(10, 0, 0, 0);
    m_pTabBar = new QTabBar(this);
    m_pTabBar->setObjectName(QStringLiteral("MsgSubscribeTabBar"));
    m_pTabBar->setDrawBase(false);
    m_pTabBar->setMouseTracking(true);
    // The message type travels as tab data, so OnMsgTypeChanged does not depend on the order of
    // the tabs.
    m_pTabBar->setTabData(m_pTabBar->addTab(tr("系统消息")), MsgManager::MsgType::MSG_TYPE_SYSTEM);
    m_pTabBar->setTabData(m_pTabBar->addTab(tr("岭圈")), MsgManager::MsgType::MSG_TYPE_SERVICE_NO);
    m_pTabBar->setCurrentIndex(0);
    tabRow->insertWidget(0, m_pTabBar);
    tabRow->addStretch(1);
    outer->addLayout(tabRow);
    m_pSysMsgScrollArea = NewArea("m_pSysMsgScrollArea", "m_pSysMsgContents", "m_pSysMsgLayout", 141,
                                  m_pSysMsgLayout);
    m_pSNMsgScrollArea = NewArea("m_pSNMsgScrollArea", "m_pSNMsgContents", "m_pSNMsgLayout", 140, m_pSNMsgLayout);
    outer->addWidget(m_pSysMsgScrollArea, 1);
    outer->addWidget(m_pSNMsgScrollArea, 1);
}

// Returns the area and hands back, through the layout reference, the layout inside it that AddRows
// appends rows to.
QScrollArea *MsgSubscribeWidget::NewArea(const char *name, const char *contentsName, const char *layoutName,
                                         int height, QVBoxLayout *&layout)
{
    auto *area = new QScrollArea(this);
    area->setObjectName(QLatin1String(name));
    area->setLineWidth(0);
    // The contents follow the size of the viewport, so the geometry set below is only a starting
    // size.
    area->setWidgetResizable(true);
    auto *contents = new QWidget;
    contents->setObjectName(QLatin1String(contentsName));
    contents->setGeometry(0, 0, 645, height);
    layout = new QVBoxLayout(contents);
    layout->setObjectName(QLatin1String(layoutName));
    layout->setSpacing(0);
    // Keeps a few rows packed at the top instead of spread over the height.
    layout->setAlignment(Qt::AlignTop);
    area->setWidget(contents);
    return area;
}

void MsgSubscribeWidget::AddRows()
{
    for (const QSharedPointer<message::_tagMsgCategoryInfo> &info : qAsConst(m_categoryInfos)) {
        auto *row = new MsgSubscribeItemWidget(this);
        row->SetCategoryInfo(info);
        connect(row, &MsgSubscribeItemWidget::SigMsgSubChanged, this, &MsgSubscribeWidget::OnMsgSubChanged);
        m_pSysMsgLayout->addWidget(row);
    }
    for (const QSharedPointer<message::_tagMsgServernoInfo> &info : qAsConst(m_servernoInfos)) {
        auto *row = new MsgSubscribeItemWidget(this);
        row->SetServernoInfo(info);
        connect(row, &MsgSubscribeItemWidget::SigServernoSubChanged, this,
                &MsgSubscribeWidget::OnServernoSubChanged);
        m_pSNMsgLayout->addWidget(row);
    }
}

// Takes no index and asks the tab bar itself, so it serves both the signal and the constructor's
// direct call.
void MsgSubscribeWidget::OnMsgTypeChanged()
{
    const int type = m_pTabBar->tabData(m_pTabBar->currentIndex()).toInt();
    m_pSysMsgScrollArea->setVisible(type == MsgManager::MsgType::MSG_TYPE_SYSTEM);
    m_pSNMsgScrollArea->setVisible(type == MsgManager::MsgType::MSG_TYPE_SERVICE_NO);
}

void MsgSubscribeWidget::OnMsgSubChanged()
{
    m_bMsgSubChanged = true;
}

void MsgSubscribeWidget::OnServernoSubChanged()
{
    m_bServernoSubChanged = true;
}

void MsgSubscribeWidget::closeEvent(QCloseEvent *event)
{
    emit closed();
    event->accept();
}

void MsgSubscribeWidget::showEvent(QShowEvent *event)
{
    m_bMsgSubChanged = false;
    m_bServernoSubChanged = false;
    event->accept();
}

} // namespace mainframe
} // namespace Zentrova
