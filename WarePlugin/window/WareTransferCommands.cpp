/*
 * Opens the dialogs that bring goods in or send them out, and turns menu entries into the kinds
 * those dialogs need. An import settles its kind, lets the editor save, connects the dialog's
 * signals and then blocks until the dialog closes. An export collects the ticked rows, reduces
 * them to ids and opens a dialog that outlives the call. Quick and vendor imports report item by
 * item through OneWareStored, while the CSV import sends a single StoredWaresChanged at its end.
 * The private helpers for messages, questions and modality keep these paths alike.
 */
#include "WarePlugin/window/WareTransferCommands.h"

#include "WarePlugin/EditPage/WareEditerWidget.h"
#include "WarePlugin/commands/BookAudioVideoCheck.h"
#include "WarePlugin/commands/WareExportSelection.h"
#include "WarePlugin/commands/WareItemPages.h"
#include "WarePlugin/dialogs/DownloadImportCSVTemplate.h"
#include "WarePlugin/dialogs/ImportWareCSVDlg.h"
#include "WarePlugin/dialogs/QuickImportDlg.h"
#include "WarePlugin/dialogs/WareExcelExportDlg.h"
#include "WarePlugin/dialogs/WareVenderImportDlg.h"
#include "WarePlugin/table/WareTableViewModel.h"
#include "WarePlugin/tableui/WareTableView.h"
#include "WarePlugin/widgets/WareClassification.h"
#include "common/core/ui/BaseDialog.h"
#include "common/core/ui/BaseDialogTitle.h"
#include "common/core/ui/MsgBox.h"
#include "common/core/ui/ShowMsgBox.h"

#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QToolButton>

namespace Zentrova {
namespace ware {

namespace {

// The export kind CSVExport passes; ExportBookAudioVideo takes its kind from the menu entry
// instead.
const int kGoodsExport = 1;

} // namespace

WareTransferCommands::WareTransferCommands(QWidget *window, WareTableView *table, WareTableViewModel *model,
                                           WareClassification *tree, WareEditerWidget *editor)
    : QObject(window)
    , m_window(window)
    , m_table(table)
    , m_model(model)
    , m_tree(tree)
    , m_editor(editor)
{
    setObjectName(QStringLiteral("ware_transfer_commands"));
}

ImportCommands::Sender WareTransferCommands::SenderKind(const QObject *from)
{
    // Tested first because qobject_cast also gives null for a null pointer, which would otherwise
    // end up as Other.
    if (!from)
        return ImportCommands::Sender::None;
    if (qobject_cast<const QAction *>(from))
        return ImportCommands::Sender::MenuAction;
    if (qobject_cast<const QToolButton *>(from))
        return ImportCommands::Sender::ToolButton;
    return ImportCommands::Sender::Other;
}

void WareTransferCommands::RunModal(QDialog &dialog)
{
    // Set before exec, which would otherwise block the whole application; this way only the
    // dialog's parent window and those above it are blocked.
    dialog.setWindowModality(Qt::WindowModal);
    dialog.exec();
}

void WareTransferCommands::Tell(const QString &text)
{
    core::ui::ShowAppMsgBox(text, m_window, QMessageBox::Ok);
}

bool WareTransferCommands::Ask(const QString &question)
{
    const int answer = core::ui::ShowMsgBox(core::ui::MsgBox::Question,
                                            QCoreApplication::translate("QObject", "橙岭工作台"), question,
                                            QMessageBox::Yes | QMessageBox::No, m_window);
    // Any answer but Yes counts as a refusal.
    return answer == QMessageBox::Yes;
}

// Imports ----------------------------------------------------------------

void WareTransferCommands::QuickImport(const QObject *from)
{
    const auto *action = qobject_cast<const QAction *>(from);
    // The tool button is no QAction and so passes an empty QVariant; the sender kind is what tells
    // it from a menu entry without data.
    const ImportCommands::QuickImport choice =
        ImportCommands::QuickImportOf(SenderKind(from), action ? action->data() : QVariant());
    // A wrong sender is turned away before the save prompt, so the user is not asked to save for a
    // command that will not run.
    if (choice.refused) {
        Tell(ImportCommands::WrongSenderText());
        return;
    }
    if (!m_editor->PromptSaveIfModified())
        return;
    core::ui::BaseDialog<QuickImportDlg> dialog(m_window);
    QuickImportDlg *page = dialog.Content();
    page->SetImportType(choice.kind);
    dialog.Title()->SetTitle(choice.title);
    page->SetTipText(choice.hint);
    // Connected before the dialog runs, since items are reported while RunModal blocks.
    connect(page, &QuickImportDlg::OneWareImportFinishedSignal, this, &WareTransferCommands::OneWareStored);
    RunModal(dialog);
}

void WareTransferCommands::ImportCSV(const QObject *from)
{
    const auto *action = qobject_cast<const QAction *>(from);
    if (!action)
        return;
    const int kind = action->data().toInt();
    const QString word = ImportCommands::CsvKindWord(kind);
    // The word doubles as the check of the kind: a kind without a word stops here, before the save
    // prompt is shown. Missing data reads as kind 0.
    if (word.isEmpty() || !m_editor->PromptSaveIfModified())
        return;
    core::ui::BaseDialog<ImportWareCSVDlg> dialog(m_window);
    dialog.Title()->SetTitle(ImportCommands::CsvImportTitle(word));
    dialog.Content()->SetImportType(kind);
    dialog.Content()->SetKindName(word);
    dialog.SetResizable(false);
    RunModal(dialog);
    // Sent however the dialog was closed, because this import is not connected to any signal for
    // single items.
    emit StoredWaresChanged();
}

void WareTransferCommands::VenderImport()
{
    if (!m_editor->PromptSaveIfModified())
        return;
    core::ui::BaseDialog<WareVenderImportDlg> dialog(m_window);
    connect(dialog.Content(), &WareVenderImportDlg::OneWareImportFinished, this,
            &WareTransferCommands::OneWareStored);
    RunModal(dialog);
}

void WareTransferCommands::DownloadImportBookTemplate(const QObject *from)
{
    const auto *action = qobject_cast<const QAction *>(from);
    // Without a menu entry the kind is 0, and RunTemplateCommand is still called with it.
    const int kind = action ? action->data().toInt() : 0;
    ImportCommands::RunTemplateCommand(
        kind,
        [this](const QString &proposedName) {
            // Returns an empty string when the user cancels the file dialog.
            return QFileDialog::getSaveFileName(m_window, ImportCommands::TemplateCaption(), proposedName,
                                                ImportCommands::TemplateFilter());
        },
        [this](const QString &text) { Tell(text); });
}

void WareTransferCommands::DownloadOnlineImportTemplate(const QObject *from)
{
    const auto *action = qobject_cast<const QAction *>(from);
    if (!action)
        return;
    // Fetching a template changes no goods, so the editor is not asked to save, here or in
    // DownloadImportBookTemplate.
    DownloadImportCSVTemplate download(m_window);
    download.Download(action->data().toInt());
}

// Exports ----------------------------------------------------------------

bool WareTransferCommands::TakeCheckedRows(QList<WARE_LIST_STRUCT> &rows)
{
    // Fills the caller's list with the ticked rows, not the selected ones. The message is shown
    // here, so callers just return on false.
    m_model->GetCheckedWares(rows);
    if (!rows.isEmpty())
        return true;
    Tell(WareExportSelection::NothingCheckedText());
    return false;
}

void WareTransferCommands::CSVExport()
{
    // Saving comes first, so that the export does not run while the editor holds unsaved changes.
    if (!m_editor->PromptSaveIfModified())
        return;
    QList<WARE_LIST_STRUCT> rows;
    if (!TakeCheckedRows(rows))
        return;
    const WareExportSelection selection = WareExportSelection::Of(rows);
    // Whether the goods count as online follows from the class chosen in the tree, not from the
    // single rows.
    const bool online = WareExportSelection::OnlineFlag(WARE_CLASS(m_tree->GetCurrentClassType()));
    OpenExportDialog(selection.clientIds, kGoodsExport, online);
}

// The dialog hides itself while its export runs and closes at the end, so
// it outlives this call and goes once closed.
void WareTransferCommands::OpenExportDialog(const QStringList &clientIds, int kind, bool online)
{
    auto *dialog = new core::ui::BaseDialog<WareExcelExportDlg>(m_window);
    dialog->setObjectName(QStringLiteral("ware_export_dialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Covers an end through accept or reject as well as closing. deleteLater waits for the event
    // loop, so the dialog is not destroyed inside its own signal.
    connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
    dialog->Content()->SetExportWares(clientIds, kind, online);
    // Unlike exec, open returns at once; the kind and ids must therefore be set before it, and the
    // dialog cannot live on the stack.
    dialog->open();
}

void WareTransferCommands::ExportBookAudioVideo(const QObject *from)
{
    if (!m_editor->PromptSaveIfModified())
        return;
    const auto *action = qobject_cast<const QAction *>(from);
    QList<WARE_LIST_STRUCT> rows;
    // The entry is tested first, so a call from another sender ends without the message about
    // nothing being ticked.
    if (!action || !TakeCheckedRows(rows))
        return;
    const WareExportSelection selection = WareExportSelection::Of(rows);
    selection.LogClientIds();
    const int kind = action->data().toInt();
    // The check works on the set of category ids, so goods sharing a category are represented
    // once. Refusals and questions appear through Tell and Ask, so a false result needs no further
    // message.
    if (!CheckBookAudioVideoWares(selection.cids, kind))
        return;
    // These exports pass false for online whatever class the tree shows, unlike CSVExport.
    OpenExportDialog(selection.clientIds, kind, false);
}

bool WareTransferCommands::CheckBookAudioVideoWares(const QSet<qint64> &cids, int kind)
{
    // The check itself opens no window; it gets two callbacks, one to show a text and one that
    // returns the user's yes or no.
    return BookAudioVideoCheck::CheckBookAudioVideoWares(
        cids, kind, [this](const QString &text) { Tell(text); },
        [this](const QString &question) { return Ask(question); });
}

// Product pages ----------------------------------------------------------

void WareTransferCommands::OpenWareUrls()
{
    const QItemSelectionModel *selection = m_table->selectionModel();
    QList<qint64> wareIds;
    // Works on the selected rows, not the ticked ones. Without a selection model an empty index
    // list is passed.
    m_model->GetWareIds(wareIds, selection ? selection->selectedRows(0) : QModelIndexList());
    // Each address is opened separately with the system's handler, so a large selection opens as
    // many pages as there are addresses.
    for (const QUrl &url : WareItemPages::Urls(wareIds))
        QDesktopServices::openUrl(url);
}

} // namespace ware
} // namespace Zentrova
