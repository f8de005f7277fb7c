/*
 * Carries the editing commands between the dialogs and the goods list. The menu entries filled
 * here call slots of the receiver, which come back to the methods below. A new item goes from its
 * request through the editor dialog to PlaceNewWare, which updates the tree's counts and then the
 * list. A batch edit takes the ticked rows out of the model, lets the dialog change them and puts
 * them back. Double clicks and batch edits settle the docked editor's unsaved changes first.
 */
#include "WarePlugin/window/WareEditCommands.h"

#include "WarePlugin/BatchEditer/BatchEditMenu.h"
#include "WarePlugin/EditPage/WareEditerWidget.h"
#include "WarePlugin/commands/StoredWareEditing.h"
#include "WarePlugin/core/UserInfo.h"
#include "WarePlugin/table/WareTableViewModel.h"
#include "WarePlugin/tableui/WareTableView.h"
#include "WarePlugin/widgets/WareClassification.h"
#include "WarePlugin/window/MenuActions.h"
#include "WarePlugin/window/WareEditDialogs.h"
#include "common/core/ui/ShowMsgBox.h"

#include <QAction>
#include <QMenu>

namespace Zentrova {
namespace ware {

WareEditCommands::WareEditCommands(const WareWindowParts &parts, WareEditDialogs *dialogs, QMenu *newWareMenu,
                                   QMenu *batchEditMenu)
    : QObject(parts.window)
    , m_parts(parts)
    , m_dialogs(dialogs)
    , m_newWareMenu(newWareMenu)
    , m_batchEditMenu(batchEditMenu)
{
    setObjectName(QStringLiteral("ware_edit_commands"));
}

// New goods --------------------------------------------------------------

void WareEditCommands::FillNewWareMenu(QObject *receiver)
{
    // Rebuilt at each showing, unlike the batch-edit menu, so that the templates are read afresh.
    m_newWareMenu->clear();
    AddMenuAction(m_newWareMenu, tr("新建新品"), receiver, SLOT(OnNewWareBtnClk()));
    AddMenuAction(m_newWareMenu, tr("新建模板"), receiver, SLOT(OnMenuNewWareTemplate()));
    m_newWareMenu->addSeparator();
    // MenuTemplates raises this when it has more than it returned; only then do the last separator
    // and entry follow.
    bool more = false;
    for (const NewWareMenu::Template &entry : NewWareMenu::MenuTemplates(more))
        AddMenuAction(m_newWareMenu, entry.first, receiver, SLOT(OnTemplateToNewWare()), entry.second);
    if (!more)
        return;
    m_newWareMenu->addSeparator();
    AddMenuAction(m_newWareMenu, tr("更多模板"), receiver, SLOT(OnMenuMoreTemplate()));
}

void WareEditCommands::NewWare()
{
    OpenEditorForNew(NewWareMenu::NewWare());
}

void WareEditCommands::NewTemplate()
{
    OpenEditorForNew(NewWareMenu::NewTemplate());
}

void WareEditCommands::TemplateToNewWare(const QObject *from)
{
    // The cast gives null for a null sender or one that is no menu entry, and the command then
    // does nothing.
    if (const auto *action = qobject_cast<const QAction *>(from))
        OpenEditorForNew(NewWareMenu::FromTemplate(action->data()));
}

void WareEditCommands::MoreTemplates()
{
    if (m_parts.tree->GetCurrentClassType() != WARE_CLASS_TEMPLATE)
        m_parts.tree->SelectClass(WARE_CLASS_TEMPLATE);
}

void WareEditCommands::OpenEditorForNew(const NewWareMenu::EditorRequest &request)
{
    WARE_LIST_STRUCT saved;
    if (m_dialogs->EditNew(request, saved))
        PlaceNewWare(saved);
}

void WareEditCommands::PlaceNewWare(const WARE_LIST_STRUCT &row)
{
    WareClassification *tree = m_parts.tree;
    const WARE_CLASS classType = tree->GetClassTypeOfStatus(row.ware_status);
    if (classType == WARE_CLASS_TEMPLATE)
        NewWareMenu::RememberSavedTemplate(row.template_name, row.client_id);
    // The item had no class before, so WARE_CLASS_NONE stands as the source and its shop
    // categories are the same on both sides.
    tree->MoveWareCount(WARE_CLASS_NONE, classType, row.shop_categorys, row.shop_categorys);
    if (tree->IsInSelectedItem(classType, row.shop_categorys)) {
        m_parts.model->AddOrReplaceWare(row, 0);
        m_parts.model->FlushInsertedRows();
        return;
    }
    // The wish is noted before the class is selected, because that selection starts the load whose
    // rows are checked against it.
    m_parts.selectWhenListed(classType, row.client_id);
    tree->SelectClass(classType);
}

// Editing a stored item --------------------------------------------------

void WareEditCommands::ViewDoubleClicked(const QModelIndex &index)
{
    const WARE_CLASS current = m_parts.tree->GetCurrentClassType();
    // The prompt comes last in the chain, so a double click that can open nothing does not ask
    // about unsaved changes.
    if (index.row() < 0 || index.column() < 0 || !index.model() || !StoredWareEditing::Opens(current)
        || !m_parts.editor->PromptSaveIfModified())
        return;
    m_dialogs->EditStored(m_parts.model->GetClientId(index.row()), StoredWareEditing::Title(current));
}

// Batch edits ------------------------------------------------------------

void WareEditCommands::FillBatchEditMenu(QObject *receiver)
{
    // Filled once: the entries depend on the user type alone.
    if (!m_batchEditMenu->isEmpty())
        return;
    // By batch-edit type.
    static const char *const editSlots[] = {
        SLOT(OnBatchEditTitle()),       SLOT(OnBatchEditAd()),           SLOT(OnBatchEditPackingList()),
        SLOT(OnBatchEditService()),     SLOT(OnBatchEditQxPrice()),      SLOT(OnBatchEditCostPrice()),
        SLOT(OnBatchEditMarketPrice()), SLOT(OnBatchEditShopCategory()), SLOT(OnBatchEditStock()),
        SLOT(OnBatchEditDescription()), SLOT(OnBatchEditSize())};
    // The type indexes editSlots directly, 0 giving the title slot and 10 the size slot, so the
    // table's order must match the BATCH_EDIT numbers. A negative type marks a CSV import, told
    // apart by its importKind.
    for (const BatchEditMenu::Entry &entry : BatchEditMenu::Entries(UserInfo::Instance()->GetUserType())) {
        if (entry.IsSeparator())
            m_batchEditMenu->addSeparator();
        else if (entry.batchEditType >= 0)
            AddMenuAction(m_batchEditMenu, entry.text, receiver, editSlots[entry.batchEditType]);
        else
            AddMenuAction(m_batchEditMenu, entry.text, receiver, SLOT(OnMenuImportCSV()), entry.importKind);
    }
}

void WareEditCommands::OpenBatchEdit(int editType)
{
    // Settled before the rows are read, so that they hold what was saved and the refresh at the
    // end has no typed changes to drop.
    if (!m_parts.editor->PromptSaveIfModified())
        return;
    BatchEditMenu::CountBatchEdit();
    QList<WARE_LIST_STRUCT> rows;
    m_parts.model->GetCheckedWares(rows);
    if (rows.isEmpty()) {
        core::ui::ShowAppMsgBox(BatchEditMenu::NothingCheckedText(), m_parts.window, QMessageBox::Ok);
        return;
    }
    // rows goes in as ticked and comes back as stored; on false the list is left alone.
    if (!m_dialogs->BatchEdit(rows, editType))
        return;
    // Goods the edit moved out of the selected tree item have left the list
    // already; the others show what it stored.
    for (const WARE_LIST_STRUCT &row : qAsConst(rows))
        m_parts.model->ReplaceWare(row);
    m_parts.table->viewport()->update();
    // The docked editor may show one of the edited goods, so it loads its item again.
    m_parts.refreshEditor();
}

// Advanced search and settings -------------------------------------------

void WareEditCommands::AdvanceSearch()
{
    m_dialogs->AdvanceSearch();
}

void WareEditCommands::Settings()
{
    m_dialogs->Settings();
}

} // namespace ware
} // namespace Zentrova
