/*
 * Gathers three editing modes as tabs and forwards questions about input, edit type and texts to
 * the mode in m_pCurrentMode. The constructor sets that pointer once the tabs exist, and
 * OnTabBarChanged renews it on each switch; both then report the mode's readiness through
 * ChangedSignals. Without a current mode the methods fall back to an error message, DESC_EDIT_NONE
 * or no action.
 */
#include "WarePlugin/BatchEditerUi/DescriptionBatchEditPage.h"

#include "WarePlugin/BatchEditerUi/BatchEditForm.h"
#include "WarePlugin/BatchEditerUi/DescBatchEditInsert.h"
#include "WarePlugin/BatchEditerUi/DescBatchEditNew.h"
#include "WarePlugin/BatchEditerUi/DescBatchEditReplce.h"
#include "common/core/ui/Named.h"

#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace Zentrova {
namespace ware {

DescriptionBatchEditPage::DescriptionBatchEditPage(QWidget *parent)
    : WareBatchEditPage(parent)
{
    SetupUi();
    m_pUiNotifyLabel->setText(tr("<font color=\"blue\">注意：此操作修改HTML源码，操作不当可能会导致显示异常！</font>"));
    AddMode(new DescBatchEditInsert(this), tr(" 首尾添加新内容"));
    AddMode(new DescBatchEditReplce(this), tr(" 查找与替换"));
    AddMode(new DescBatchEditNew(this), tr("使用新内容"));
    m_pUiDescType->setCurrentIndex(0);
    // The tab slot is connected only further down, so the switch caused by adding the first tab
    // goes unheard and the first mode has to be picked by hand.
    m_pCurrentMode = qobject_cast<WareBatchEditTabPageBase *>(m_pUiDescType->currentWidget());
    emit ChangedSignals(m_pCurrentMode && m_pCurrentMode->IsChanged());
    connect(m_pUiDescType, &QTabWidget::currentChanged, this, &DescriptionBatchEditPage::OnTabBarChanged);
}

void DescriptionBatchEditPage::SetupUi()
{
    setObjectName(QStringLiteral("DescriptionBatchEditPage"));
    m_pUiDescType = core::ui::Named(new QTabWidget(this), "m_pUiDescType");
    m_pUiNotifyLabel = core::ui::Named(new QLabel(this), "m_pUiNotifyLabel");
    auto *column = form::NamedLayout<QVBoxLayout>("verticalLayout", 6, 11);
    setLayout(column);
    column->addWidget(m_pUiDescType);
    column->addWidget(m_pUiNotifyLabel);
}

void DescriptionBatchEditPage::AddMode(WareBatchEditTabPageBase *mode, const QString &title)
{
    // Signal to signal: whatever readiness a mode reports goes out as the page's own, with its
    // argument unchanged.
    connect(mode, &WareBatchEditPage::ChangedSignals, this, &WareBatchEditPage::ChangedSignals);
    m_pUiDescType->addTab(mode, title);
}

QVariant DescriptionBatchEditPage::GetModifiedValue(const QVariant &) const
{
    return QVariant(false);
}

bool DescriptionBatchEditPage::CheckInput(QString &errorMsg)
{
    // With a mode present, filling errorMsg is left to that mode.
    if (m_pCurrentMode)
        return m_pCurrentMode->CheckInput(errorMsg);
    errorMsg = tr("修改界面不存在！");
    return false;
}

void DescriptionBatchEditPage::SetPageEnabled(bool bEnable)
{
    // Disabling the tab widget also disables its pages and its tab bar, so the mode can't be
    // switched meanwhile.
    m_pUiDescType->setEnabled(bEnable);
}

int DescriptionBatchEditPage::GetEditType() const
{
    return m_pCurrentMode ? m_pCurrentMode->GetEditType() : DESC_EDIT_NONE;
}

void DescriptionBatchEditPage::GetEditContent(QString &first, QString &second)
{
    // Without a mode both texts keep what the caller put in them.
    if (m_pCurrentMode)
        m_pCurrentMode->GetEditContent(first, second);
}

void DescriptionBatchEditPage::SetChanged(bool changed)
{
    if (m_pCurrentMode)
        m_pCurrentMode->SetChanged(changed);
}

// Each mode keeps its texts and readiness while hidden, so the window's
// buttons follow the mode that is shown.
void DescriptionBatchEditPage::OnTabBarChanged(int index)
{
    // QTabWidget sends -1 when no tab is left; the pointer is then cleared, and the signal below
    // reports false.
    if (index < 0 || index >= m_pUiDescType->count())
        m_pCurrentMode = nullptr;
    else
        m_pCurrentMode = qobject_cast<WareBatchEditTabPageBase *>(m_pUiDescType->widget(index));
    emit ChangedSignals(m_pCurrentMode && m_pCurrentMode->IsChanged());
}

} // namespace ware
} // namespace Zentrova
