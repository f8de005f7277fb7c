/*
 * Carries out the commands on goods rows and keeps the list, the class tree's counts and the
 * editor in step with them. The selected or ticked rows are read first, a helper class does the
 * work on the goods, and only what it reports back changes the list and the counts. Restoring and
 * deleting switch the selection handling off while rows disappear and on again at the end. Both
 * delete commands meet in AskAndDelete, which asks the question before DeleteWares starts. Copy
 * and paste share m_copiedClientIds.
 */
#include "WarePlugin/window/WareRowCommands.h"

#include "WarePlugin/EditPage/WareEditerWidget.h"
#include "WarePlugin/commands/WareDeleteFlow.h"
#include "WarePlugin/commands/WarePaste.h"
#include "WarePlugin/commands/WareRestore.h"
#include "WarePlugin/table/WareTableViewModel.h"
#include "WarePlugin/tableui/WareTableView.h"
#include "WarePlugin/widgets/WareClassification.h"
#include "common/core/ui/ShowMsgBox.h"
#include "common/core/ui/VaProgressDialog.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>

namespace Zentrova {
namespace ware {

WareRowCommands::WareRowCommands(const WareWindowParts &parts)
    : QObject(parts.window)
    , m_parts(parts)
{
    setObjectName(QStringLiteral("ware_row_commands"));
}

bool WareRowCommands::HasCopied() const
{
    return !m_copiedClientIds.isEmpty();
}

QModelIndexList WareRowCommands::SelectedRows() const
{
    const QItemSelectionModel *selection = m_parts.table->selectionModel();
    // One index per fully selected row, in column 0; a table without a selection model counts as
    // nothing selected.
    return selection ? selection->selectedRows(0) : QModelIndexList();
}

void WareRowCommands::RestoreWare()
{
    const QModelIndexList rows = SelectedRows();
    if (rows.isEmpty())
        return;
    // Removing rows changes the selection, which must not load goods into the editor midway. The
    // early return stands above this line, so every path from here reaches the reconnect at the
    // end.
    m_parts.connectSelection(false);
    m_parts.editor->SetEditEnabled(false);
    QList<WareKey> keys;
    // The keys are taken before any row is removed, because the indexes in rows no longer fit the
    // model afterwards.
    m_parts.model->GetWareKeys(keys, rows);
    const QStringList restored = WareRestore::Restore(keys);
    // Only the goods reported as restored leave the list and are counted: with five selected and
    // three restored, three rows go and the count moved is 3.
    for (const QString &clientId : restored)
        m_parts.model->RemoveWare(-1, clientId);
    if (!restored.isEmpty())
        m_parts.tree->MoveClassCount(WARE_CLASS_RECYCLE, WARE_CLASS_LOCAL, restored.size());
    m_parts.connectSelection(true);
}

void WareRowCommands::CopyWare()
{
    QStringList clientIds;
    m_parts.table->GetSelectedClientIds(clientIds);
    // An empty selection keeps the earlier copy. Only client ids are stored, not the goods'
    // contents.
    if (!clientIds.isEmpty())
        m_copiedClientIds = clientIds;
}

void WareRowCommands::CopyWareIdsToClipboard()
{
    QList<qint64> wareIds;
    m_parts.table->GetSelectedWareIds(wareIds);
    // Leaves the clipboard as it was when there is no id to copy.
    if (wareIds.isEmpty())
        return;
    QStringList lines;
    for (const qint64 wareId : wareIds)
        lines << QString::number(wareId);
    // One id per line without a trailing line break: 11 and 12 become two lines.
    QApplication::clipboard()->setText(lines.join(QLatin1Char('\n')), QClipboard::Clipboard);
}

void WareRowCommands::PasteWare()
{
    if (m_copiedClientIds.isEmpty())
        return;
    const WARE_CLASS classType = m_parts.tree->GetCurrentClassType();
    QList<WARE_LIST_STRUCT> pasted;
    // The copied ids are not cleared, so the same goods can be pasted again.
    WarePaste(classType).Paste(m_copiedClientIds, pasted);
    for (const WARE_LIST_STRUCT &row : qAsConst(pasted))
        AddPastedRow(row, classType);
}

void WareRowCommands::AddPastedRow(const WARE_LIST_STRUCT &row, WARE_CLASS classType)
{
    m_parts.model->AddOrReplaceWare(row, 1);
    m_parts.model->FlushInsertedRows();
    // A pasted item is new and leaves no other class, hence WARE_CLASS_NONE as the source.
    m_parts.tree->MoveClassCount(WARE_CLASS_NONE, classType, 1);
    m_parts.window->update();
}

void WareRowCommands::MenuDeleteWare(const QObject *from)
{
    if (!m_parts.editor->PromptSaveIfModified())
        return;
    const auto *action = qobject_cast<const QAction *>(from);
    QList<WARE_LIST_STRUCT> rows;
    m_parts.table->GetSelectedWares(rows);
    // Without a menu entry nothing is deleted. An entry that carries no data reads as false, the
    // online delete.
    if (action && !rows.isEmpty())
        AskAndDelete(rows, action->data().toBool());
}

void WareRowCommands::DeleteLocalWare()
{
    if (!m_parts.editor->PromptSaveIfModified())
        return;
    QList<WARE_LIST_STRUCT> rows;
    m_parts.model->GetCheckedWares(rows);
    if (rows.isEmpty()) {
        core::ui::ShowAppMsgBox(tr("提示：请勾选要删除的商品！"), m_parts.window, QMessageBox::Ok);
        return;
    }
    AskAndDelete(rows, true);
}

DeleteConfirmation WareRowCommands::BuildDeleteConfirmation(bool localOnly) const
{
    return DeleteConfirmation::Build(m_parts.tree->GetCurrentClassType(), localOnly);
}

void WareRowCommands::AskAndDelete(const QList<WARE_LIST_STRUCT> &rows, bool localOnly)
{
    const DeleteConfirmation confirmation = BuildDeleteConfirmation(localOnly);
    const int answer =
        core::ui::ShowAppQuestionMsgBox(confirmation.question, m_parts.window, QMessageBox::Yes | QMessageBox::No);
    // Yes alone is not enough: the confirmation built for the current class must also allow
    // deleting.
    if (answer == QMessageBox::Yes && confirmation.deletes)
        DeleteWares(rows, confirmation, localOnly);
}

// The editor stays disabled afterwards until the next selection enables it.
void WareRowCommands::DeleteWares(const QList<WARE_LIST_STRUCT> &rows, const DeleteConfirmation &confirmation,
                                  bool localOnly)
{
    m_parts.connectSelection(false);
    m_parts.editor->SetEditEnabled(false);
    core::ui::VaProgressDialog progress;
    progress.Create(confirmation.ProgressLabel(), tr("取消"), 0, rows.size(), m_parts.window);
    progress.SetFormat(confirmation.progressFormat);
    progress.SetValue(0);
    WareDeleteFlow flow;
    // A cancel reaches the flow in two ways, through this signal and through the stop check that
    // asks the progress window.
    connect(progress.frame, &core::ui::VaProgressFrame::CancelSignal, &flow, &WareDeleteFlow::Cancel);
    flow.SetStopCheck([&progress] { return progress.IsCanceled(); });
    // The lambdas hold progress and confirmation by reference. That works because flow is local
    // and declared after progress, so it is destroyed first and its connections end with it.
    connect(&flow, &WareDeleteFlow::Progress, this, [&progress](int processed) { progress.SetValue(processed); });
    // Read once before the run, so each removed item is counted out of the same class.
    const WARE_CLASS current = m_parts.tree->GetCurrentClassType();
    connect(&flow, &WareDeleteFlow::WareRemoved, this,
            [this, current, &confirmation](const QString &clientId, const QString &cats) {
                // Rows leave one by one as the flow reports them; goods it does not report stay
                // listed and counted.
                m_parts.model->RemoveWare(-1, clientId);
                m_parts.tree->MoveWareCount(current, confirmation.targetClass, cats, cats);
            });
    const WareDeleteFlow::Tally tally = flow.DeleteWares(rows, confirmation, localOnly);
    m_parts.table->viewport()->update();
    progress.SetFinished();
    // The same window now turns into the summary, with the tally of processed, successful and
    // failed goods and an OK button in place of cancel.
    progress.SetText(confirmation.SummaryText(tally.cancelled, tally.processed, tally.successes, tally.failures));
    progress.SetFormat(confirmation.FinishedFormat());
    progress.SetButtonText(tr("确定"));
    progress.Exec();
    // Reconnected only after the summary is closed, when the list no longer changes.
    m_parts.connectSelection(true);
}

} // namespace ware
} // namespace Zentrova
