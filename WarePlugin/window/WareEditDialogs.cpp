/*
 * Runs the goods window's dialogs one at a time and blocks until each closes. A command builds its
 * dialog on the stack, joins the content's signals to the signals of this object, fills it and
 * calls RunModal; results are read from the content before the dialog goes out of scope. The
 * settings dialog alone is kept on the heap between uses.
 */
#include "WarePlugin/window/WareEditDialogs.h"

#include "WarePlugin/widgets/AdvanceSearchWidget.h"
#include "WarePlugin/BatchEditerUi/WareBatchEditWidget.h"
#include "WarePlugin/Database/entity/WareDataEntity.h"
#include "WarePlugin/EditPage/WareEditerWidget.h"
#include "WarePlugin/widgets/SettingsFrame.h"
#include "common/core/ui/BaseDialog.h"
#include "common/core/ui/BaseDialogTitle.h"

namespace Zentrova {
namespace ware {

namespace {

const QSize kEditorMinimum(1000, 600);
const QSize kBatchEditMinimum(670, 520);

} // namespace

WareEditDialogs::WareEditDialogs(QWidget *window)
    : QObject(window)
    , m_window(window)
{
}

WareEditDialogs::~WareEditDialogs()
{
    delete m_settingsDlg;
}

void WareEditDialogs::RunModal(QDialog *dialog, const QSize &minimum)
{
    // A default QSize is invalid, so callers that pass none keep the dialog's own minimum.
    if (minimum.isValid())
        dialog->setMinimumSize(minimum);
    // Must precede exec, which makes a dialog without a modality block the whole application.
    dialog->setWindowModality(Qt::WindowModal);
    dialog->exec();
}

bool WareEditDialogs::EditNew(const NewWareMenu::EditorRequest &request, WARE_LIST_STRUCT &saved)
{
    core::ui::BaseDialog<WareEditerWidget> dialog(m_window);
    WareEditerWidget *editor = dialog.Content();
    dialog.Title()->SetTitle(request.title);
    // The other editor signals stay unconnected here: the caller places the new item itself from
    // saved.
    connect(editor, &WareEditerWidget::WareStatusChanged, this, &WareEditDialogs::WareStatusChanged);
    editor->SetWare(request.clientId, request.mode, true);
    RunModal(&dialog, kEditorMinimum);
    // On false, saved is left untouched.
    if (!editor->IsSaved() || !editor->GetWareEntity())
        return false;
    editor->GetWareEntity()->ToWareListStruct(saved);
    return true;
}

void WareEditDialogs::EditStored(const QString &clientId, const QString &title)
{
    core::ui::BaseDialog<WareEditerWidget> dialog(m_window);
    WareEditerWidget *editor = dialog.Content();
    if (!title.isEmpty())
        dialog.Title()->SetTitle(title);
    // Connected before SetWare, so that nothing the editor reports while loading is missed.
    connect(editor, &WareEditerWidget::WareStatusChanged, this, &WareEditDialogs::WareStatusChanged);
    connect(editor, &WareEditerWidget::SaveChangeSuccess, this, &WareEditDialogs::SaveChangeSuccess);
    connect(editor, &WareEditerWidget::sigWareSellerCatChanged, this, &WareEditDialogs::sigWareSellerCatChanged);
    editor->SetWare(clientId, WareEditerWidget::EDIT_WARE, true);
    RunModal(&dialog, kEditorMinimum);
}

bool WareEditDialogs::BatchEdit(QList<WARE_LIST_STRUCT> &rows, int editType)
{
    core::ui::BaseDialog<WareBatchEditWidget> dialog(m_window);
    WareBatchEditWidget *batch = dialog.Content();
    batch->SetBatchEditWares(rows, editType);
    connect(batch, &WareBatchEditWidget::sigWareSellerCatChanged, this, &WareEditDialogs::sigWareSellerCatChanged);
    RunModal(&dialog, kBatchEditMinimum);
    // Closed without saving, the caller's rows stay as they were handed in.
    if (!batch->m_bSaved)
        return false;
    batch->TakeWares(rows);
    return true;
}

void WareEditDialogs::AdvanceSearch()
{
    core::ui::BaseDialog<AdvanceSearchWidget> dialog(m_window);
    connect(dialog.Content(), &AdvanceSearchWidget::AdvanceSearchSignal, this, &WareEditDialogs::AdvanceSearchSignal);
    RunModal(&dialog);
}

void WareEditDialogs::Settings()
{
    if (m_settingsDlg) {
        // exec shows the dialog but not a child that was hidden explicitly, so the kept content is
        // shown again first.
        m_settingsDlg->Content()->show();
    } else {
        m_settingsDlg = new core::ui::BaseDialog<SettingsFrame>(m_window);
        m_settingsDlg->SetResizable(false);
    }
    RunModal(m_settingsDlg);
}

} // namespace ware
} // namespace Zentrova
