/*
 * Lists the slip templates the user may remove, deletes the ticked ones through
 * InvoiceTemplateStore and reports on all of them in one message. The list is loaded once, during
 * construction, and shrinks as deletions succeed. Because deletion happens at the click and not at
 * the end of the run, m_deletedNames grows over several rounds, and the owner reads it however the
 * dialog was closed.
 */
#include "TradePlugin/templates/DeleteInvoiceTemplateDlg.h"

#include "TradePlugin/core/InvoiceTemplateStore.h"
#include "common/core/ui/ParentDialog.h"
#include "common/core/ui/ShowMsgBox.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace Zentrova {
namespace trade {

DeleteInvoiceTemplateDlg::DeleteInvoiceTemplateDlg(QWidget *parent)
    : QFrame(parent, Qt::WindowCloseButtonHint)
{
    BuildForm();
    // Needs the list widget that BuildForm has just made.
    LoadTemplateNames();
    connect(m_buttons.deleteButton, &QPushButton::clicked, this, &DeleteInvoiceTemplateDlg::OnDeleteButtonClicked);
    connect(m_buttons.selectAll, &QCheckBox::clicked, this, &DeleteInvoiceTemplateDlg::OnSelectAllButtonClicked);
    connect(m_buttons.cancelButton, &QPushButton::clicked, this, &DeleteInvoiceTemplateDlg::OnCancelButtonClicked);
    connect(m_list, &QListWidget::itemClicked, this, &DeleteInvoiceTemplateDlg::OnItemSelect);
}

QStringList DeleteInvoiceTemplateDlg::GetDeletedTemplateNames() const
{
    return m_deletedNames;
}

void DeleteInvoiceTemplateDlg::BuildForm()
{
    setObjectName(QStringLiteral("DeleteInvoiceTemplateDlg"));
    setWindowTitle(tr("删除模板"));
    setFixedSize(355, 332);
    auto *column = new QWidget(this);
    column->setObjectName(QStringLiteral("layoutWidget"));
    column->setGeometry(270, 220, 77, 106);
    m_buttons = MakeTemplateTickButtons(column);
    auto *layout = new QVBoxLayout(column);
    layout->setObjectName(QStringLiteral("m_VerticalLayout"));
    layout->setSpacing(6);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_buttons.selectAll);
    layout->addWidget(m_buttons.deleteButton);
    layout->addWidget(m_buttons.cancelButton);
    m_list = MakeTemplateTickList(this);
}

// Takes the installed names out of the store's full list: with A, B and C known and B installed, A
// and C are offered. removeAll matches the exact name and does nothing for one that is not there.
void DeleteInvoiceTemplateDlg::LoadTemplateNames()
{
    m_listedNames.clear();
    InvoiceTemplateStore::Instance()->GetTemplateNames(m_listedNames);
    QStringList defaults;
    InvoiceTemplateStore::Instance()->GetDefaultTemplateNames(defaults);
    for (const QString &name : defaults)
        m_listedNames.removeAll(name);
    AddTemplateTickItems(m_list, m_listedNames);
}

// An empty list has nothing to tick, so the box does not stay ticked.
void DeleteInvoiceTemplateDlg::OnSelectAllButtonClicked(bool checked)
{
    if (m_list->count() == 0) {
        // setChecked does not emit clicked, so this does not call the slot again.
        m_buttons.selectAll->setChecked(false);
        return;
    }
    m_buttons.deleteButton->setEnabled(checked);
    TickAllTemplates(m_list, checked);
}

// Backwards, so that taking an item out leaves the rows still to come in
// place; the lines therefore come last item first.
void DeleteInvoiceTemplateDlg::OnDeleteButtonClicked()
{
    QStringList lines;
    // With rows 1 and 3 ticked, row 3 goes first and row 1 keeps its index; going forwards,
    // removing row 1 would move row 3 to 2.
    for (int row = m_list->count() - 1; row >= 0; --row) {
        QListWidgetItem *item = m_list->item(row);
        if (item->checkState() == Qt::Checked)
            lines << DeleteItem(item);
    }
    // The lines are joined with an HTML break, so the message box has to treat the text as rich
    // text to show one result per line.
    core::ui::ShowAppMsgBox(lines.join(QStringLiteral("<br />")), this);
    if (m_list->count() == 0)
        m_buttons.deleteButton->setEnabled(false);
}

// A template whose folder stays is told so and stays listed.
QString DeleteInvoiceTemplateDlg::DeleteItem(QListWidgetItem *item)
{
    // Copied out first, because the item is deleted before the name is used for the result line.
    const QString name = item->text();
    // On failure the function returns before m_deletedNames is touched, so the owner keeps the
    // template in its own list.
    if (!InvoiceTemplateStore::Instance()->DeleteTemplate(name))
        return tr("商品模板 %1 : %2").arg(name, tr("删除模板失败"));
    m_deletedNames << name;
    // Deleting a QListWidgetItem also takes it out of its list, which is what shortens the row
    // count for the caller's loop.
    delete item;
    return tr("商品模板 %1 : %2").arg(name, tr("删除成功！"));
}

void DeleteInvoiceTemplateDlg::OnCancelButtonClicked()
{
    core::ui::CloseParentDialog(this);
}

void DeleteInvoiceTemplateDlg::OnItemSelect(QListWidgetItem *item)
{
    if (item)
        SyncTemplateTickButtons(m_list, m_buttons.selectAll, m_buttons.deleteButton);
}

} // namespace trade
} // namespace Zentrova
