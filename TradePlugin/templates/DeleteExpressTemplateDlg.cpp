/*
 * Shows the offered template names with tick boxes and removes the folders of the ticked ones from
 * the user's templates folder, going down the list row by row. SetTemplateNames has to fill the
 * list first, and the names it keeps limit which folders a click on delete may touch. The list and
 * the buttons come from helpers shared with the slip template dialog. Ticking a row brings the
 * buttons up to date, while the select-all box drives the rows the other way.
 */
#include "TradePlugin/templates/DeleteExpressTemplateDlg.h"

#include "TradePlugin/core/TradePaths.h"
#include "common/core/ui/ParentDialog.h"
#include "common/core/ui/ShowMsgBox.h"
#include "common/network/config/AppPaths.h"
#include "common/utils/PathUtils.h"
#include "common/utils/ZLog.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace Zentrova {
namespace trade {

DeleteExpressTemplateDlg::DeleteExpressTemplateDlg(QWidget *parent)
    : QFrame(parent, Qt::WindowCloseButtonHint)
{
    BuildForm();
    connect(m_buttons.deleteButton, &QPushButton::clicked, this,
            &DeleteExpressTemplateDlg::OnDelSelectedItemsBtnClicked);
    connect(m_buttons.cancelButton, &QPushButton::clicked, this, &DeleteExpressTemplateDlg::OnCancelWindow);
    // clicked comes only from the user, unlike toggled, so code that sets the box does not tick or
    // untick the whole list.
    connect(m_buttons.selectAll, &QCheckBox::clicked, this,
            &DeleteExpressTemplateDlg::OnSelectAllExpressItemsBtnClicked);
    connect(m_list, &QListWidget::itemClicked, this, &DeleteExpressTemplateDlg::IsAtLeastOneSelected);
}

// The names are kept besides the list items, because the deletion compares each ticked text with
// them.
void DeleteExpressTemplateDlg::SetTemplateNames(const QStringList &names)
{
    m_offeredNames = names;
    AddTemplateTickItems(m_list, names);
}

QStringList DeleteExpressTemplateDlg::GetDeletedTemplateNames() const
{
    return m_deletedNames;
}

void DeleteExpressTemplateDlg::BuildForm()
{
    setObjectName(QStringLiteral("DeleteExpressTemplateDlg"));
    setWindowTitle(tr("删除模板"));
    setMinimumSize(355, 332);
    setMaximumSize(355, 332);
    setFrameShape(QFrame::NoFrame);
    auto *column = new QWidget(this);
    column->setObjectName(QStringLiteral("layoutWidget"));
    column->setGeometry(260, 230, 81, 100);
    // The buttons are made as children of the column before its layouts exist; the layouts then
    // only arrange them.
    m_buttons = MakeTemplateTickButtons(column);
    auto *outer = new QVBoxLayout(column);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_buttons.selectAll);
    auto *inner = new QVBoxLayout;
    inner->setObjectName(QStringLiteral("verticalLayout"));
    inner->addWidget(m_buttons.deleteButton);
    inner->addWidget(m_buttons.cancelButton);
    outer->addLayout(inner);
    // With TabFocus the buttons are reached by keyboard, while a mouse click leaves the focus
    // where it was. The casts give the braced list one common element type.
    for (QWidget *widget : {static_cast<QWidget *>(m_buttons.selectAll), static_cast<QWidget *>(m_buttons.deleteButton),
                            static_cast<QWidget *>(m_buttons.cancelButton)})
        widget->setFocusPolicy(Qt::TabFocus);
    m_list = MakeTemplateTickList(this);
    m_list->setFrameShape(QFrame::StyledPanel);
    // Tab goes from cancel to select-all and then to delete.
    setTabOrder(m_buttons.cancelButton, m_buttons.selectAll);
    setTabOrder(m_buttons.selectAll, m_buttons.deleteButton);
}

// Even an empty list enables 删除 here; a click on it then accepts without deleting.
void DeleteExpressTemplateDlg::OnSelectAllExpressItemsBtnClicked(bool checked)
{
    m_buttons.deleteButton->setEnabled(checked);
    TickAllTemplates(m_list, checked);
}

// A name is counted as deleted before its folder goes: the caller reads the
// names only after an accepted run, which a failure never is.
void DeleteExpressTemplateDlg::OnDelSelectedItemsBtnClicked()
{
    for (int row = 0; row < m_list->count(); ++row) {
        const QListWidgetItem *item = m_list->item(row);
        if (item->checkState() != Qt::Checked)
            continue;
        m_deletedNames << item->text();
        // A ticked name that was not offered is passed over without touching the disk. The test
        // stands left of the || so that DeleteTemplate never sees such a name.
        if (!m_offeredNames.contains(item->text()) || DeleteTemplate(item->text()))
            continue;
        core::ui::ShowAppErrorMsgBox(tr("删除模板失败"), this);
        ZLOG_ERROR("trade", tr("删除模板失败"));
        // Folders removed earlier in the loop are not brought back: if the third of five ticked
        // ones fails, two are gone and the last two were not tried.
        core::ui::CloseParentDialog(this);
        return;
    }
    core::ui::AcceptParentDialog(this);
}

// A folder already gone counts as deleted. Without a user folder, or for a
// name that is no plain folder name, nothing is removed and it fails.
bool DeleteExpressTemplateDlg::DeleteTemplate(const QString &name) const
{
    // Joined with the name without adding a separator, so the folder has to end in one. The tests
    // run from left to right: with an empty folder the path would be the bare name, resolved
    // against the working directory, so that case stops before anything is removed.
    const QString folder = network::config::GetUserTemplatesDir(CurrentUid());
    return !folder.isEmpty() && utils::IsSinglePathComponent(name) && utils::DeleteDirectory(folder + name);
}

void DeleteExpressTemplateDlg::IsAtLeastOneSelected(QListWidgetItem *item)
{
    // itemClicked comes for any click on a row, even one that leaves its tick unchanged; the
    // buttons are then simply worked out again from the list.
    if (item && item->checkState() != Qt::PartiallyChecked)
        SyncTemplateTickButtons(m_list, m_buttons.selectAll, m_buttons.deleteButton);
}

void DeleteExpressTemplateDlg::OnCancelWindow()
{
    core::ui::CloseParentDialog(this);
}

} // namespace trade
} // namespace Zentrova
