/*
 * Lets the user tick which groups are shown, working on a private copy of the choices until they
 * are confirmed. SetGroups takes the copy and rebuilds the modules, each module's signal edits the
 * copy through OnAddGroupSig, and the confirm button emits the whole map. The owner must call
 * SetGroups before each showing, since hiding the overlay resets nothing.
 */
#include "shell/mainframeui/AddShopInfoGroupModules.h"

#include "common/core/ui/FlowLayout.h"
#include "shell/mainframeui/AddOneGroupModule.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace Zentrova {
namespace mainframe {

namespace {

const int kModuleSpacing = 40;

} // namespace

AddShopInfoGroupModules::AddShopInfoGroupModules(QWidget *parent)
    : QWidget(parent)
{
    SetupUi();
    connect(m_CertainBtn, &QPushButton::clicked, this, &AddShopInfoGroupModules::OnCertainBtnClicked);
    connect(m_CancelBtn, &QPushButton::clicked, this, &AddShopInfoGroupModules::OnCancelBtnClicked);
}

void AddShopInfoGroupModules::SetupUi()
{
    setObjectName(QStringLiteral("AddShopInfoGroupModules"));
    setWindowTitle(tr("添加模块"));
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    verticalLayout->setSpacing(0);
    m_AllShopInfoGroup = new QWidget(this);
    m_AllShopInfoGroup->setObjectName(QStringLiteral("m_AllShopInfoGroup"));
    m_AllShopInfoGroup->setContentsMargins(100, 100, 100, 0);
    m_pFlowLayout = new FlowLayout(m_AllShopInfoGroup, -1, kModuleSpacing, kModuleSpacing);
    m_pFlowLayout->setSpacing(kModuleSpacing);
    verticalLayout->addWidget(m_AllShopInfoGroup);
    verticalLayout->addSpacing(90);
    SetupButtonRow();
    verticalLayout->addStretch();
}

void AddShopInfoGroupModules::SetupButtonRow()
{
    m_ButtonLayout = new QHBoxLayout();
    m_CertainBtn = new QPushButton(tr("确定"), this);
    m_CertainBtn->setObjectName(QStringLiteral("m_CertainBtn"));
    m_CancelBtn = new QPushButton(tr("取消"), this);
    m_CancelBtn->setObjectName(QStringLiteral("m_CancelBtn"));
    m_ButtonLayout->addStretch();
    m_ButtonLayout->addWidget(m_CertainBtn);
    m_ButtonLayout->addSpacing(10);
    m_ButtonLayout->addWidget(m_CancelBtn);
    m_ButtonLayout->addStretch();
    verticalLayout->addLayout(m_ButtonLayout);
}

void AddShopInfoGroupModules::paintEvent(QPaintEvent *)
{
    // The target is the widget's full rectangle, so the picture stretches to whatever size the
    // owner sets.
    QPainter(this).drawPixmap(rect(), QPixmap(QStringLiteral(":/images/add_shop_data_background.png")));
}

void AddShopInfoGroupModules::SetGroups(const GroupsMap &groups, const QMap<QString, bool> &groupShow)
{
    m_groupShow = groupShow;
    // Old modules go before the early return, so an empty reply leaves an empty overlay and not
    // the modules of the previous call.
    RemoveModules();
    if (!m_pFlowLayout || groups.isEmpty())
        return;
    for (auto it = groups.cbegin(); it != groups.cend(); ++it) {
        if (it.value().isEmpty())
            continue;
        // A group without an entry in m_groupShow starts unchecked.
        auto *module = new AddOneGroupModule(it.value(), m_groupShow.value(it.key(), false));
        connect(module, &AddOneGroupModule::AddGroupSig, this, &AddShopInfoGroupModules::OnAddGroupSig);
        m_pFlowLayout->addWidget(module);
        m_modules.append(module);
    }
}

void AddShopInfoGroupModules::RemoveModules()
{
    for (QWidget *module : m_modules) {
        // Taken out of the layout first, so that it holds no item for a deleted widget. The delete
        // is immediate, so a module's own signal must not lead here.
        m_pFlowLayout->removeWidget(module);
        delete module;
    }
    m_modules.clear();
}

void AddShopInfoGroupModules::OnAddGroupSig(const QString &groupName, bool ischeck)
{
    // A name that was not in the groupShow given to SetGroups is ignored, so the emitted map has
    // the same keys as the one received.
    if (m_groupShow.contains(groupName))
        m_groupShow[groupName] = ischeck;
}

void AddShopInfoGroupModules::OnCertainBtnClicked()
{
    emit GroupShowChanged(m_groupShow);
    hide();
}

void AddShopInfoGroupModules::OnCancelBtnClicked()
{
    // Edits stay in m_groupShow without being emitted; the next SetGroups overwrites them.
    hide();
}

} // namespace mainframe
} // namespace Zentrova
