/*
 * Runs the download and upload dialogs and carries their results into the goods list, the class
 * tree's counts and the editor. Each command first lets the editor save its changes, then runs its
 * dialog and refreshes the editor afterwards. While a dialog runs, its signals are passed on as
 * this object's own signals; ShowStoredWare and ShowUploadedWare hold the matching updates of list
 * and counts. The comment synchronisation thread is shared state: the constructor starts it for a
 * flash-sale shop, and the destructor stops it.
 */
#include "WarePlugin/window/WareOnlineCommands.h"

#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/EditPage/WareEditerWidget.h"
#include "WarePlugin/core/UserInfo.h"
#include "WarePlugin/dialogs/UploadWareWidget.h"
#include "WarePlugin/dialogs/WareDownloadDlg.h"
#include "WarePlugin/query/WareQuery.h"
#include "WarePlugin/table/WareTableViewModel.h"
#include "WarePlugin/tableui/WareTableView.h"
#include "WarePlugin/upload/SyncRedCommentThread.h"
#include "WarePlugin/widgets/WareClassification.h"
#include "common/core/ui/BaseDialog.h"
#include "common/core/ui/ShowMsgBox.h"
#include "common/utils/HandedOverRecord.h"
#include "database/dml/SqlParams.h"

namespace Zentrova {
namespace ware {

namespace {

// The merchant type of a flash-sale shop.
const int kFlashSaleShop = 8;

} // namespace

WareOnlineCommands::WareOnlineCommands(const WareWindowParts &parts)
    : QObject(parts.window)
    , m_parts(parts)
{
    setObjectName(QStringLiteral("ware_online_commands"));
    StartCommentSync();
}

WareOnlineCommands::~WareOnlineCommands()
{
    // Stop only asks the thread to end; wait blocks until it has. Qt does not allow a QThread
    // object to be destroyed while its thread still runs.
    if (m_syncCommentThread) {
        m_syncCommentThread->Stop();
        m_syncCommentThread->wait();
    }
}

void WareOnlineCommands::StartCommentSync()
{
    // Shops of another type start no thread here, and a thread that already exists is not
    // replaced.
    if (UserInfo::Instance()->GetFlashSale() != kFlashSaleShop || m_syncCommentThread)
        return;
    m_syncCommentThread = new SyncRedCommentThread(m_parts.window);
    m_syncCommentThread->start(QThread::InheritPriority);
}

void WareOnlineCommands::AddNewSyncRedPair(qint64 newSkuid, qint64 oriSkuid)
{
    if (!m_syncCommentThread)
        m_syncCommentThread = new SyncRedCommentThread(m_parts.window);
    m_syncCommentThread->AddSyncPair(newSkuid, oriSkuid);
}

void WareOnlineCommands::DownloadWare()
{
    if (!m_parts.editor->PromptSaveIfModified())
        return;
    core::ui::BaseDialog<WareDownloadDlg> dialog(m_parts.window);
    if (!dialog.Content())
        return;
    // Signal to signal, connected before exec because the items are reported while the dialog is
    // open.
    connect(dialog.Content(), &WareDownloadDlg::OnOneWareHandleFinishedSignal, this,
            &WareOnlineCommands::OneWareStored);
    dialog.exec();
    // Runs however the dialog was closed: a cancelled download may already have stored some items,
    // among them the one in the editor.
    m_parts.refreshEditor();
}

void WareOnlineCommands::ShowStoredWare(entity::WareDataEntity *pData,
                                        entity::WareDataEntity::ENUM_WARE_STATUS srcStatus,
                                        const QString &strSrcSellerCats)
{
    // A null item ends the call before any list row or count is touched, and there is nothing to
    // release.
    if (!pData)
        return;
    WareClassification *tree = m_parts.tree;
    // The class after storing comes from the item itself, the class before from the caller, since
    // the item already carries its new status.
    const WARE_CLASS newClass = tree->GetClassTypeOfStatus(pData->GetWareStatus());
    const WARE_CLASS oldClass = tree->GetClassTypeOfStatus(srcStatus);
    const QString cats = pData->GetShopCategorys();
    // An item the selected item no longer shows leaves the list, also when it
    // was listed before: its row would show what it no longer is.
    if (tree->IsInSelectedItem(newClass, cats)) {
        WARE_LIST_STRUCT row;
        pData->ToWareListStruct(row);
        m_parts.model->AddOrReplaceWare(row, 1);
        m_parts.model->FlushInsertedRows();
    } else {
        m_parts.model->RemoveWare(pData->GetWareId(), pData->GetClientId());
    }
    // Counts move whether or not the row is listed, from the old class and categories to the new
    // ones. An item whose status and categories are unchanged passes equal pairs.
    tree->MoveWareCount(oldClass, newClass, strSrcSellerCats, cats);
    m_parts.window->update();
    // Must stay last: the row, the ids and the categories are all read from pData above, and
    // callers may not use it after this call.
    utils::ReleaseHandedOverRecord(pData);
}

void WareOnlineCommands::UploadCheckedWares()
{
    if (!m_parts.editor->PromptSaveIfModified())
        return;
    QList<WARE_LIST_STRUCT> rows;
    m_parts.model->GetCheckedWares(rows);
    if (rows.isEmpty()) {
        // Nothing ticked gets a message, whereas UploadSelectedWares returns silently when nothing
        // is selected.
        core::ui::ShowAppMsgBox(tr("提示：请勾选要上传的商品！"), m_parts.window, QMessageBox::Ok);
        return;
    }
    OpenUploadDialog(rows);
}

void WareOnlineCommands::UploadSelectedWares()
{
    if (!m_parts.editor->PromptSaveIfModified())
        return;
    QList<WARE_LIST_STRUCT> rows;
    m_parts.table->GetSelectedWares(rows);
    if (!rows.isEmpty())
        OpenUploadDialog(rows);
}

// The dialog outlives its closing until its upload has ended, so the item
// in flight is finished and its row refreshed.
void WareOnlineCommands::OpenUploadDialog(const QList<WARE_LIST_STRUCT> &rows)
{
    auto *dialog = new core::ui::BaseDialog<UploadWareWidget>(m_parts.window);
    UploadWareWidget *upload = dialog->Content();
    connect(upload, &UploadWareWidget::UploadSucceedSignal, this, &WareOnlineCommands::UploadSucceed);
    // For other shop types the signal stays unconnected, so their uploads ask for no comment
    // synchronisation.
    if (UserInfo::Instance()->GetFlashSale() == kFlashSaleShop)
        connect(upload, &UploadWareWidget::NeedToSyncCommentSignal, this, &WareOnlineCommands::NeedToSyncComment);
    upload->SetUploadWares(rows);
    dialog->exec();
    // Hands the heap-allocated dialog over for deletion, so neither dialog nor upload may be used
    // below this line.
    upload->DeleteDialogWhenDone(dialog);
    ShowStoredRows(rows);
    m_parts.refreshEditor();
}

void WareOnlineCommands::ShowUploadedWare(const QString &clientId, qint16 state, WARE_CLASS srcType, WARE_CLASS dstType,
                                          int nSucceed, const QString &strSellerCats)
{
    // Under the search class, or when nothing succeeded, neither the counts nor the rows change
    // here.
    if (m_parts.tree->GetCurrentClassType() == WARE_CLASS_SEARCH || nSucceed == 0)
        return;
    // An upload reports one set of categories, so the same text serves as before and after.
    m_parts.tree->MoveWareCount(srcType, dstType, strSellerCats, strSellerCats);
    if (srcType != dstType) {
        // An item that changed class no longer belongs to the list shown. The signal brings no
        // ware id, so 0 goes with the client id.
        m_parts.model->RemoveWare(0, clientId);
        return;
    }
    // State 1 is kept as status 1, and every other value becomes 2, so 0 and 3 both end as 2. The
    // table is repainted only when the call returns true.
    if (m_parts.table->SetUploadStatus(clientId, state == 1 ? 1 : 2))
        m_parts.table->viewport()->update();
}

// The rows still listed show what is stored now: a refused upload's reason
// in the error column, not the text they were loaded with.
void WareOnlineCommands::ShowStoredRows(const QList<WARE_LIST_STRUCT> &rows)
{
    QVariantList clientIds;
    for (const WARE_LIST_STRUCT &row : rows)
        clientIds << row.client_id;
    // One placeholder per bound id: three rows give three placeholders and three values. Both
    // callers of OpenUploadDialog turn away an empty selection, so the IN list has at least one
    // entry.
    const QString statement =
        WareQuery::ListHead()
        + QStringLiteral("WHERE client_id IN (%1)").arg(Zentrova::database::dml::Placeholders(clientIds.size()));
    QList<WARE_LIST_STRUCT> stored;
    // If the query fails, the rows keep the text they had.
    if (!database::WareDBMgr::Instance()->GetWareDb()->QueryWareList(statement, stored, clientIds))
        return;
    for (const WARE_LIST_STRUCT &row : qAsConst(stored))
        m_parts.model->ReplaceWare(row);
    m_parts.table->viewport()->update();
}

} // namespace ware
} // namespace Zentrova
