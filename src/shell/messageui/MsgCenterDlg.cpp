#include "shell/messageui/MsgCenterDlg.h"

#include "message/MsgManager.h"
#include "shell/mainframeui/TabBarWithNew.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QVBoxLayout>

namespace Zentrova {
namespace mainframe {

using message::MsgManager;

MsgCenterDlg::MsgCenterDlg(QWidget *parent)
    : QWidget(parent, Qt::WindowCloseButtonHint)
{
    SetupUi();
    connect(m_pTabBar, &QTabBar::currentChanged, this, &MsgCenterDlg::OnCategoryChanged);
    OnCategoryChanged();
}

MsgCenterDlg::~MsgCenterDlg() = default;

void MsgCenterDlg::SetupUi()
{
    setObjectName(QStringLiteral("MsgCenterDlg"));
    setFixedSize(600, 360);
    setWindowIcon(QIcon(QStringLiteral(":/images/logo.png")));
    setWindowTitle(tr("消息中心"));
    auto *outer = new QVBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *top = new QWidget(this);
    top->setObjectName(QStringLiteral("m_pTopWidget"));
    top->setFixedHeight(43);
    SetupTabBar(top);
    outer->addWidget(top);
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    m_MsgTypeList = new QListWidget(this);
    m_MsgTypeList->setObjectName(QStringLiteral("m_MsgTypeList"));
    m_MsgTypeList->setFixedWidth(140);
    m_MsgTypeList->setFocusPolicy(Qt::NoFocus);
    row->addWidget(m_MsgTypeList);
    auto *detail = new QWidget(this);
    detail->setObjectName(QStringLiteral("msgDetailWidget"));
    row->addWidget(detail, 1);
    outer->addLayout(row, 1);
}

void MsgCenterDlg::SetupTabBar(QWidget *top)
{
    auto *layout = new QHBoxLayout(top);
    layout->setSpacing(20);
    layout->setContentsMargins(10, 0, 20, 0);
    m_pTabBar = new TabBarWithNew(top);
    m_pTabBar->setObjectName(QStringLiteral("MsgCenterTabBar"));
    m_pTabBar->setDrawBase(false);
    m_pTabBar->setMouseTracking(true);
    m_pTabBar->setFixedHeight(43);
    m_pTabBar->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_pTabBar->setTabData(m_pTabBar->addTab(tr("系统消息")), MsgManager::MsgType::MSG_TYPE_SYSTEM);
    m_pTabBar->setTabData(m_pTabBar->addTab(tr("岭圈")), MsgManager::MsgType::MSG_TYPE_SERVICE_NO);
    m_pTabBar->setCurrentIndex(0);
    connect(MsgManager::Instance(), &MsgManager::SignalUnReadMsgChanged, m_pTabBar, &TabBarWithNew::OnUnReadMsgChanged);
    layout->addWidget(m_pTabBar);
    layout->addStretch(1);
}

int MsgCenterDlg::CurrentMsgType() const
{
    const QVariant data = m_pTabBar->tabData(m_pTabBar->currentIndex());
    return data.isValid() ? data.toInt() : -1;
}

void MsgCenterDlg::ShowCategory(int type, const QString &name)
{
    for (int tab = 0; tab < m_pTabBar->count(); ++tab) {
        if (m_pTabBar->tabData(tab).toInt() == type)
            m_pTabBar->setCurrentIndex(tab);
    }
    SelectCategory(name);
}

void MsgCenterDlg::OnCategoryChanged()
{
    const int type = CurrentMsgType();
    m_MsgTypeList->clear();
    if (type < 0)
        return;
    m_MsgTypeList->addItems(MsgManager::Instance()->GetCategoryByParent(MsgManager::MsgType(type)));
    m_MsgTypeList->setCurrentRow(0);
}

void MsgCenterDlg::SelectCategory(const QString &name)
{
    const QList<QListWidgetItem *> found = m_MsgTypeList->findItems(name, Qt::MatchExactly);
    if (!found.isEmpty())
        m_MsgTypeList->setCurrentItem(found.first());
}

void MsgCenterDlg::showEvent(QShowEvent *event)
{
    MsgManager::Instance()->SetMsgCenterExistFlag(true);
    QWidget::showEvent(event);
}

void MsgCenterDlg::hideEvent(QHideEvent *event)
{
    MsgManager::Instance()->SetMsgCenterExistFlag(false);
    QWidget::hideEvent(event);
}

} // namespace mainframe
} // namespace Zentrova
