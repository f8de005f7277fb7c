/*
 * Edits slip templates on a canvas: the combo box picks the template, the tree ticks the fields it
 * shows, and the scene carries the items. m_mapGroupItems holds those items by group key;
 * SaveTemplate collects their records from it, and showing a template fills it anew from the
 * store. A tick reaches the undo stack through the tree's itemChanged signal, so code that only
 * mirrors a state switches that signal off. InitTemplate has to follow construction, since it
 * creates the scene. Switching, creating, deleting, resizing and closing first settle unsaved
 * changes, which m_bModified marks.
 */
#include "TradePlugin/templates/InvoiceTemplateDlg.h"

#include "TradePlugin/templatefiles/SlipTemplateRecords.h"
#include "TradePlugin/core/InvoiceTemplateStore.h"
#include "TradePlugin/templates/AddInvoiceTemplateDlg.h"
#include "TradePlugin/templates/DeleteInvoiceTemplateDlg.h"
#include "TradePlugin/templatecanvas/AddCommand.h"
#include "TradePlugin/templatecanvas/DeleteCommand.h"
#include "TradePlugin/templatecanvas/DiagramScene.h"
#include "TradePlugin/templatecanvas/ExpressGraphicsView.h"
#include "TradePlugin/templatecanvas/TemplateFontToolBar.h"
#include "TradePlugin/templatecanvas/TemplateItem.h"
#include "TradePlugin/templatecanvas/TemplateItemEditing.h"
#include "TradePlugin/templatecanvas/TemplateTreeWidget.h"
#include "common/core/ui/BaseDialog.h"
#include "common/core/ui/BaseDialogTitle.h"
#include "common/core/ui/Named.h"
#include "common/core/ui/ParentDialog.h"
#include "common/core/ui/ShowMsgBox.h"
#include "common/utils/ZLog.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QUndoStack>
#include <QVBoxLayout>

namespace Zentrova {
namespace trade {

using core::ui::Named;

namespace {

// The group that AddCustomText files new free texts under, and therefore the group they are saved
// in.
const char kSlipFreeTextGroup[] = "OtherInfo";

QFrame *SlipEditorPanel(const char *name, QWidget *parent)
{
    auto *frame = Named(new QFrame(parent), name);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    return frame;
}

// Group and field rows carry their key in UserRole, apart from the caption shown. The drag row
// holds the number 1 there, which reads back as "1".
QString RowKey(const QTreeWidgetItem *row)
{
    return row->data(0, Qt::UserRole).toString();
}

// Where the slip editor's item editing differs from the waybill editor's.
TemplateEditorProfile SlipEditingProfile()
{
    TemplateEditorProfile profile;
    profile.createItem = [] { return new TemplateItem; };
    // Tells a TemplateItem from other kinds of TemplateItemBase by its run-time type; a null
    // pointer gives false as well.
    profile.isOwnItem = [](TemplateItemBase *item) { return dynamic_cast<TemplateItem *>(item) != nullptr; };
    profile.typesWithoutFont = QStringList{QStringLiteral("QXLogo")};
    // Calling the class's own tr keeps these texts in its translation context, although this is a
    // free function.
    profile.toolBarCastError = InvoiceTemplateDlg::tr(
        "InvoiceTemplateDlg中SetToolBarEnableAndStatus()函数处TemplateItemBase转TemplateItem失败");
    profile.focusCastError =
        InvoiceTemplateDlg::tr("InvoiceTemplateDlg中SetFocusItem处TemplateItemBase转TemplateItem失败");
    profile.menuCastError = InvoiceTemplateDlg::tr("TemplateItem 转换失败");
    return profile;
}

QString SlipChangesQuestion()
{
    return InvoiceTemplateDlg::tr("模板有修改，是否保存？");
}

} // namespace

InvoiceTemplateDlg::InvoiceTemplateDlg(QWidget *parent)
    : TemplateMgrBase(parent, Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint)
{
    // The items and their commands find the stack as the editor's child.
    m_pUndoStack = new QUndoStack(this);
    // Needs the undo stack, which BuildCanvasColumn passes to the tool bar. InitToolBar in turn
    // needs the tool bar made here, so the order of the three is fixed.
    BuildForm();
    m_pInvoiceItemTree->setMouseTracking(true);
    m_pSaveBtn->setEnabled(false);
    InitToolBar();
}

// The in-place text editor lives in the scene and is dropped before the items and the scene's
// contents go.
InvoiceTemplateDlg::~InvoiceTemplateDlg()
{
    m_pItemEditing->DropTextEditor();
    // The map owns the items: one that is not in the scene at this moment would not be freed by
    // clearing the scene. Deleting an item also takes it out of its scene, so the clear below does
    // not free it twice.
    for (const QList<TemplateItemBase *> &items : m_mapGroupItems)
        qDeleteAll(items);
    // Null when InitTemplate was never called.
    if (m_pScene)
        m_pScene->clear();
}

void InvoiceTemplateDlg::BuildForm()
{
    setObjectName(QStringLiteral("InvoiceTemplateDlg"));
    setWindowTitle(tr("出库单模板管理"));
    resize(1018, 589);
    auto *outer = new QHBoxLayout(this);
    outer->setSpacing(6);
    outer->setContentsMargins(6, 6, 6, 6);
    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("splitter"));
    splitter->addWidget(BuildTemplateColumn());
    splitter->addWidget(BuildCanvasColumn());
    // Index 1 is the canvas column, so it takes the extra width when the window grows.
    splitter->setStretchFactor(1, 1);
    outer->addWidget(splitter);
    // Links widgets of both columns, so both have to exist by now.
    SetTabOrder();
}

QWidget *InvoiceTemplateDlg::BuildTemplateColumn()
{
    QFrame *frame = SlipEditorPanel("frame", this);
    frame->setMinimumWidth(150);
    frame->setMaximumWidth(180);
    auto *column = new QVBoxLayout(frame);
    column->setSpacing(6);
    column->setContentsMargins(0, 0, 0, 0);
    m_pTemplateList = Named(new QComboBox(frame), "m_pTemplateList");
    column->addWidget(m_pTemplateList);
    m_pModifyBtn = Named(new QPushButton(tr("修改纸张大小"), frame), "m_pModifyBtn");
    column->addWidget(m_pModifyBtn);
    auto *buttons = new QHBoxLayout;
    m_pNewBtn = Named(new QPushButton(tr("新建"), frame), "m_pNewBtn");
    m_pDelBtn = Named(new QPushButton(tr("删除"), frame), "m_pDelBtn");
    for (QPushButton *button : {m_pNewBtn, m_pDelBtn}) {
        // Reached by Tab but not focused by a click, so using a button does not take the keyboard
        // focus from the canvas.
        button->setFocusPolicy(Qt::TabFocus);
        buttons->addWidget(button);
    }
    column->addLayout(buttons);
    m_pInvoiceItemTree = Named(new TemplateTreeWidget(frame), "m_pInvoiceItemTree");
    // Lets the free text row be dragged from the tree.
    m_pInvoiceItemTree->setDragEnabled(true);
    column->addWidget(m_pInvoiceItemTree);
    return frame;
}

QWidget *InvoiceTemplateDlg::BuildCanvasColumn()
{
    QFrame *frame = SlipEditorPanel("frame_2", this);
    frame->setCursor(Qt::ArrowCursor);
    auto *column = new QVBoxLayout(frame);
    column->setSpacing(6);
    column->setContentsMargins(11, 11, 11, 11);
    m_pToolBar = new TemplateFontToolBar(m_pUndoStack, 6, this);
    column->addWidget(m_pToolBar);
    m_pGraphicsView = Named(new ExpressGraphicsView(frame), "graphicsViewBg");
    m_pGraphicsView->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_pGraphicsView->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Makes the view emit customContextMenuRequested, which leaves the menu to whoever listens to
    // that signal.
    m_pGraphicsView->setContextMenuPolicy(Qt::CustomContextMenu);
    column->addWidget(m_pGraphicsView, 1);
    column->addLayout(BuildBottomRow(frame));
    return frame;
}

QHBoxLayout *InvoiceTemplateDlg::BuildBottomRow(QWidget *frame)
{
    // The text is only a filler until ShowTemplateRecord writes the paper size.
    m_pRealSizeLabel = Named(new QLabel(QStringLiteral("Textlabel"), frame), "realSizeLabel");
    QLabel *description =
        Named(new QLabel(tr("*支持上下左右键移动和Delete键删除，双击可设置字体和编辑*"), frame), "description_label");
    QFont small = description->font();
    small.setPointSize(8);
    small.setItalic(true);
    description->setFont(small);
    m_pSaveBtn = Named(new QPushButton(tr("保存"), frame), "m_pSaveBtn");
    m_pSaveBtn->setDefault(true);
    m_pSaveBtn->setAutoDefault(true);
    m_pRecoverBtn = Named(new QPushButton(tr("恢复模板"), frame), "m_pRecoverBtn");
    auto *row = new QHBoxLayout;
    row->addWidget(Named(new QLabel(tr("纸张尺寸"), frame), "label"));
    row->addWidget(m_pRealSizeLabel);
    row->addStretch();
    row->addWidget(description);
    row->addStretch();
    for (QPushButton *button : {m_pSaveBtn, m_pRecoverBtn}) {
        button->setFocusPolicy(Qt::TabFocus);
        row->addWidget(button);
    }
    return row;
}

// Tab runs from save through the template list, new and delete to the tree and then the canvas.
void InvoiceTemplateDlg::SetTabOrder()
{
    setTabOrder(m_pSaveBtn, m_pTemplateList);
    setTabOrder(m_pTemplateList, m_pNewBtn);
    setTabOrder(m_pNewBtn, m_pDelBtn);
    setTabOrder(m_pDelBtn, m_pInvoiceItemTree);
    setTabOrder(m_pInvoiceItemTree, m_pGraphicsView);
}

// m_pItemEditing has to be made first, since SetToolBarEnableAndStatus only forwards to it. The
// tool bar starts disabled because no item is selected yet.
void InvoiceTemplateDlg::InitToolBar()
{
    m_pItemEditing = new TemplateItemEditing(this, m_pToolBar, SlipEditingProfile());
    connect(m_pItemEditing, &TemplateItemEditing::CustomTextAdded, this, &InvoiceTemplateDlg::AddCustomText);
    SetToolBarEnableAndStatus(false, nullptr);
}

// Brings the editor to life: the scene first, then the lists, then the template, then the signals.
// An empty or unknown templateName leaves the first template in sorted order current.
void InvoiceTemplateDlg::InitTemplate(QString templateName)
{
    m_pScene = new DiagramScene(this);
    m_pGraphicsView->setScene(m_pScene);
    // The in-place text editor of each shown template lives in this scene.
    m_pItemEditing->Attach(m_pScene, m_pGraphicsView);
    m_pGraphicsView->SetTemplateSize(0, 0);
    // Runs before ConnectSignals, so filling the combo box does not trigger
    // OnSelectItemInComboBox; the template is shown by the explicit call that follows.
    FillTemplateList(templateName);
    ShowCurrentTemplate();
    ConnectSignals();
    UpdateTemplateButtons();
}

void InvoiceTemplateDlg::ConnectSignals()
{
    connect(m_pTemplateList, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &InvoiceTemplateDlg::OnSelectItemInComboBox);
    ConnectTree(true);
    connect(m_pNewBtn, &QPushButton::clicked, this, &InvoiceTemplateDlg::OnNewBtnClicked);
    connect(m_pDelBtn, &QPushButton::clicked, this, &InvoiceTemplateDlg::OnDelBtnClicked);
    connect(m_pModifyBtn, &QPushButton::clicked, this, &InvoiceTemplateDlg::OnModifyBtnClicked);
    connect(m_pSaveBtn, &QPushButton::clicked, this, &InvoiceTemplateDlg::OnSaveBtnClicked);
    connect(m_pRecoverBtn, &QPushButton::clicked, this, &InvoiceTemplateDlg::OnRecoverBtnClicked);
}

// Switched off while code sets check states itself. Otherwise OnShowTemplateItems would take each
// of them for a user's tick, push an undo command and mark the template as modified.
void InvoiceTemplateDlg::ConnectTree(bool connected)
{
    if (connected)
        connect(m_pInvoiceItemTree, &QTreeWidget::itemChanged, this, &InvoiceTemplateDlg::OnShowTemplateItems);
    else
        disconnect(m_pInvoiceItemTree, &QTreeWidget::itemChanged, this, &InvoiceTemplateDlg::OnShowTemplateItems);
}

void InvoiceTemplateDlg::FillTemplateList(const QString &templateName)
{
    QStringList names;
    InvoiceTemplateStore::Instance()->GetTemplateNames(names);
    names.sort();
    m_pTemplateList->addItems(names);
    // contains compares the exact name, case included. When it fails, the entry that Qt made
    // current on filling the empty box stays current.
    if (!templateName.isEmpty() && names.contains(templateName))
        m_pTemplateList->setCurrentText(templateName);
    m_strTemplateName = GetCurrentTemplateName();
    // The rows have to be in place before a template is shown, because loading its items ticks
    // them.
    InitItemTree();
}

QString InvoiceTemplateDlg::GetCurrentTemplateName() const
{
    return m_pTemplateList->currentText().trimmed();
}

// Asks the store, not the combo box, so the buttons follow the templates that are really there;
// both are off when it has none.
void InvoiceTemplateDlg::UpdateTemplateButtons()
{
    QStringList names;
    InvoiceTemplateStore::Instance()->GetTemplateNames(names);
    m_pDelBtn->setEnabled(!names.isEmpty());
    m_pModifyBtn->setEnabled(!names.isEmpty());
}

// The one place that changes the flag, which keeps the save button enabled exactly while there are
// changes to save.
void InvoiceTemplateDlg::SetModified(bool modified)
{
    m_bModified = modified;
    m_pSaveBtn->setEnabled(modified);
}

// Takes everything of the shown template away and reports whether there is a scene to fill. Before
// InitTemplate it returns false and its callers stop there.
bool InvoiceTemplateDlg::ClearTemplate()
{
    if (!m_pScene)
        return false;
    m_pItemEditing->DropTextEditor();
    for (const QList<TemplateItemBase *> &items : m_mapGroupItems)
        qDeleteAll(items);
    // Without this the pointers just freed would be deleted again by the next call or by the
    // destructor.
    m_mapGroupItems.clear();
    // The commands refer to the deleted items, so none may remain that could be undone or redone.
    m_pUndoStack->clear();
    m_pScene->clear();
    return true;
}

// Rebuilds the canvas from the store's record for the combo box's current entry, discarding the
// items shown so far. It leaves m_bModified alone, so the callers decide whether changes are still
// pending.
void InvoiceTemplateDlg::ShowCurrentTemplate()
{
    if (!ClearTemplate())
        return;
    m_strTemplateName = GetCurrentTemplateName();
    QStringList restorable;
    InvoiceTemplateStore::Instance()->GetDefaultTemplateNames(restorable);
    // Restoring needs an installed copy, so the button shows only for names among the store's
    // default templates.
    m_pRecoverBtn->setVisible(restorable.contains(m_strTemplateName));
    const INVOICE_TEMPLATE_INFO *record = InvoiceTemplateStore::Instance()->FindTemplate(m_strTemplateName);
    if (record) {
        ShowTemplateRecord(*record);
        return;
    }
    // Without a record the canvas stays empty at size zero, and the miss is logged.
    m_pGraphicsView->SetTemplateSize(0, 0);
    ZLOG_ERROR("trade", SlipTemplateRecords::MissingTemplateText(m_strTemplateName));
}

void InvoiceTemplateDlg::ShowTemplateRecord(const INVOICE_TEMPLATE_INFO &record)
{
    m_fWidth = record.width;
    m_fHeight = record.height;
    m_pRealSizeLabel->setText(QStringLiteral("%1*%2").arg(double(m_fWidth)).arg(double(m_fHeight)));
    // int cuts off the fraction: a width of 210.5 reaches the view and the item editing as 210,
    // while m_fWidth keeps 210.5.
    m_pGraphicsView->SetTemplateSize(int(m_fWidth), int(m_fHeight));
    m_pItemEditing->SetTemplateSize(int(m_fWidth), int(m_fHeight));
    // The loading below ticks rows to match the record, which must not count as editing.
    ConnectTree(false);
    for (int i = 0; i < m_pInvoiceItemTree->topLevelItemCount(); ++i)
        LoadGroupItems(m_pInvoiceItemTree->topLevelItem(i));
    // ClearTemplate dropped the previous editor, so each shown template gets a new one.
    m_pItemEditing->CreateTextEditor();
    ConnectTree(true);
}

// Rereads the store and shows the current template afresh. No question is asked about unsaved
// changes here, so they are lost unless the caller has settled them.
void InvoiceTemplateDlg::InitTemplates()
{
    if (!ClearTemplate())
        return;
    InvoiceTemplateStore::Instance()->Reload();
    ShowCurrentTemplate();
}

// Makes a canvas item for each record of the group and sets the tick of the matching row to the
// record's show flag. The caller has to keep the tree's signal off meanwhile.
void InvoiceTemplateDlg::LoadGroupItems(QTreeWidgetItem *groupRow)
{
    if (!groupRow) {
        ZLOG_ERROR("trade", tr("模板管理中树结构的一级节点指针为空"));
        return;
    }
    const QString group = RowKey(groupRow);
    QList<TemplateItemBase *> items;
    for (const SlipTemplateRecords::LoadedItem &loaded :
         SlipTemplateRecords::LoadGroupItems(GetCurrentTemplateName(), group)) {
        // Hidden records get an item too; OnShowTemplateItems needs one in the map when the user
        // ticks the row later.
        items << CreateItem(loaded.record);
        const Qt::CheckState state = loaded.record.show ? Qt::Checked : Qt::Unchecked;
        // Only these two roles have a field row to tick. An unsupported record is reported to the
        // user instead, and its item is still kept, so it is part of the next save.
        if (loaded.role == SlipTemplateRecords::Role::Field || loaded.role == SlipTemplateRecords::Role::Missing)
            SetFieldCheckState(groupRow, loaded.record.type, state);
        else if (loaded.role == SlipTemplateRecords::Role::Unsupported)
            core::ui::ShowAppMsgBox(SlipTemplateRecords::UnsupportedText(m_strTemplateName, loaded.record.text), this);
    }
    // Replaces the group's list without deleting old items; ClearTemplate has already done that.
    m_mapGroupItems[group] = items;
}

// Uses m_fWidth and m_fHeight, so they have to hold the new template's size before any item is
// made. The returned item still has to go into m_mapGroupItems, or it is left out of saving.
TemplateItem *InvoiceTemplateDlg::CreateItem(const TEMPLATE_ITEM_INFO &record)
{
    auto *item = new TemplateItem;
    item->SetTemplateMgr(this);
    item->SetItemInfo(record);
    item->SetTemplateSize(int(m_fWidth), int(m_fHeight));
    m_pScene->addItem(item);
    return item;
}

// Sets the first child row with this key and stops; a key without a row changes nothing.
void InvoiceTemplateDlg::SetFieldCheckState(QTreeWidgetItem *groupRow, const QString &key, Qt::CheckState state)
{
    for (int i = 0; i < groupRow->childCount(); ++i) {
        if (RowKey(groupRow->child(i)) == key) {
            groupRow->child(i)->setCheckState(0, state);
            return;
        }
    }
}

void InvoiceTemplateDlg::InitItemTree()
{
    m_pInvoiceItemTree->setHeaderLabel(tr("出库单信息"));
    InitTreeGroups();
    InitTreeFields();
    m_pInvoiceItemTree->setRootIsDecorated(false);
    m_pInvoiceItemTree->expandAll();
}

// Clearing the tree deletes the field rows along with the groups, so InitTreeFields has to follow.
void InvoiceTemplateDlg::InitTreeGroups()
{
    m_pInvoiceItemTree->clear();
    for (const QString &group : SlipFieldCatalogue::Groups()) {
        auto *row = new QTreeWidgetItem(m_pInvoiceItemTree, {SlipFieldCatalogue::GroupCaption(group)});
        // LoadGroupItems and the tick handling look the group up by this key; the caption is only
        // for display.
        row->setData(0, Qt::UserRole, group);
        QFont bold = row->font(0);
        bold.setWeight(QFont::Bold);
        row->setFont(0, bold);
    }
}

void InvoiceTemplateDlg::InitTreeFields()
{
    m_mapFieldCatalogue = SlipFieldCatalogue::InitFieldCatalogue();
    for (int i = 0; i < m_pInvoiceItemTree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *groupRow = m_pInvoiceItemTree->topLevelItem(i);
        // In each pair first is the key that records carry as their type, and second is the
        // caption.
        for (const SlipFieldCatalogue::Field &field : m_mapFieldCatalogue.value(RowKey(groupRow))) {
            auto *row = new QTreeWidgetItem(groupRow, {field.second});
            row->setData(0, Qt::UserRole, field.first);
            // Setting a state is what gives the row its tick box.
            row->setCheckState(0, Qt::Unchecked);
        }
    }
    // The drag row goes under the last group. It gets no check state, so it has no tick box and
    // can only be dragged.
    QTreeWidgetItem *last = m_pInvoiceItemTree->topLevelItem(m_pInvoiceItemTree->topLevelItemCount() - 1);
    auto *dragRow = new QTreeWidgetItem(last, {tr("用户自定义(拖动)")});
    dragRow->setData(0, Qt::UserRole, 1);
    dragRow->setToolTip(0, tr("请拖动到显示位置"));
}

// Gathers the records of all items in the map, including those whose row is unticked, and hands
// them over group by group.
void InvoiceTemplateDlg::SaveTemplate()
{
    SlipFieldCatalogue::GroupRecords groups;
    for (auto group = m_mapGroupItems.constBegin(); group != m_mapGroupItems.constEnd(); ++group) {
        for (const TemplateItemBase *item : group.value())
            groups[group.key()] << item->GetItemInfo();
    }
    // m_strTemplateName and not the combo box: when the user switches templates, the box already
    // shows the next one while the edited items still belong to the old name.
    const SlipTemplateRecords::SaveResult result = SlipTemplateRecords::SaveTemplate(m_strTemplateName, groups);
    UpdateTemplateButtons();
    // Only a completed save clears the flag. After any other result the save button stays enabled
    // and the question about changes comes up again.
    if (result == SlipTemplateRecords::SaveResult::Saved)
        SetModified(false);
    else if (result == SlipTemplateRecords::SaveResult::NotWritten)
        core::ui::ShowAppErrorMsgBox(tr("无法写入配置文件！"), this);
}

// Saving ends the undo history, so no step can go back behind the saved state.
void InvoiceTemplateDlg::OnSaveBtnClicked()
{
    m_pUndoStack->clear();
    SaveTemplate();
}

// True when the user chose to save, false without changes or after dropping them. The slots that
// call it ignore the result and carry on either way.
bool InvoiceTemplateDlg::CheckSaveModified()
{
    if (!m_bModified)
        return false;
    if (core::ui::ShowAppQuestionMsgBox(SlipChangesQuestion(), this) == QMessageBox::Yes) {
        SaveTemplate();
        return true;
    }
    DropChanges();
    return false;
}

// Discards the edits by building the items again from the store's record for the current entry.
void InvoiceTemplateDlg::DropChanges()
{
    ShowCurrentTemplate();
    SetModified(false);
}

// Without changes the || stops before any question, and the window closes at once.
void InvoiceTemplateDlg::closeEvent(QCloseEvent *event)
{
    event->setAccepted(!m_bModified || core::ui::AskBeforeClosing(
                                           SlipChangesQuestion(), this,
                                           [this] {
                                               SaveTemplate();
                                               return true;
                                           },
                                           [this] { DropChanges(); }));
}

void InvoiceTemplateDlg::CloseParentDialog()
{
    core::ui::CloseParentDialog(this);
}

void InvoiceTemplateDlg::OnSelectItemInComboBox(int)
{
    // The item the font tools act on is about to be deleted with the old template.
    m_pToolBar->EnableFontTools(false);
    CheckSaveModified();
    ShowCurrentTemplate();
}

void InvoiceTemplateDlg::OnNewBtnClicked()
{
    // Has to come before m_strTemplateName is overwritten below, because SaveTemplate writes under
    // that name.
    CheckSaveModified();
    QScopedPointer<core::ui::BaseDialog<AddInvoiceTemplateDlg>> dialog(
        new core::ui::BaseDialog<AddInvoiceTemplateDlg>(this));
    dialog->setMinimumSize(380, 295);
    if (dialog->exec() != QDialog::Accepted || !dialog->Content())
        return;
    m_strTemplateName = dialog->Content()->GetTemplateName();
    m_fWidth = float(dialog->Content()->GetTemplateWidth());
    m_fHeight = float(dialog->Content()->GetTemplateHeight());
    CreateNewTemplate(m_strTemplateName, m_fWidth, m_fHeight);
}

// The record is made before the list entry, because making the entry current runs
// OnSelectItemInComboBox, which looks the record up and shows it.
void InvoiceTemplateDlg::CreateNewTemplate(const QString &name, float width, float height)
{
    if (!SlipTemplateRecords::CreateNewTemplate(name, width, height))
        core::ui::ShowAppErrorMsgBox(tr("无法写入配置文件！"), this);
    m_pTemplateList->insertItem(0, name);
    m_pTemplateList->setCurrentIndex(0);
}

void InvoiceTemplateDlg::OnDelBtnClicked()
{
    CheckSaveModified();
    QScopedPointer<core::ui::BaseDialog<DeleteInvoiceTemplateDlg>> dialog(
        new core::ui::BaseDialog<DeleteInvoiceTemplateDlg>(this));
    // The result is ignored on purpose: that dialog deletes at once and stays open, so a run ended
    // with cancel may have removed templates too.
    dialog->exec();
    if (dialog->Content())
        RemoveTemplatesFromList(dialog->Content()->GetDeletedTemplateNames());
}

void InvoiceTemplateDlg::RemoveTemplatesFromList(const QStringList &names)
{
    if (names.isEmpty())
        return;
    // Removing the current entry makes Qt select another one and emit the signal. With the slot
    // off, deleting three templates causes one rebuild at the end instead of one for each change.
    disconnect(m_pTemplateList, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
               &InvoiceTemplateDlg::OnSelectItemInComboBox);
    for (const QString &name : names) {
        // Gives -1 for a name that is not in the box, which is skipped.
        const int index = m_pTemplateList->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index >= 0)
            m_pTemplateList->removeItem(index);
    }
    // The first entry becomes current even when the template shown before is still there.
    if (m_pTemplateList->count() > 0)
        m_pTemplateList->setCurrentIndex(0);
    ShowCurrentTemplate();
    UpdateTemplateButtons();
    connect(m_pTemplateList, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &InvoiceTemplateDlg::OnSelectItemInComboBox);
}

void InvoiceTemplateDlg::OnModifyBtnClicked()
{
    CheckSaveModified();
    m_pToolBar->EnableFontTools(false);
    QScopedPointer<core::ui::BaseDialog<AddInvoiceTemplateDlg>> dialog(
        new core::ui::BaseDialog<AddInvoiceTemplateDlg>(this));
    dialog->Title()->SetTitle(tr("修改纸张大小"));
    dialog->setMinimumSize(380, 295);
    if (!dialog->Content())
        return;
    // Before exec, so the form opens with the current size and a fixed name.
    dialog->Content()->SetTemplateSize(GetCurrentTemplateName(), m_fWidth, m_fHeight);
    if (dialog->exec() != QDialog::Accepted)
        return;
    m_strTemplateName = dialog->Content()->GetTemplateName();
    const double width = dialog->Content()->GetTemplateWidth();
    const double height = dialog->Content()->GetTemplateHeight();
    if (width != double(m_fWidth) || height != double(m_fHeight))
        SetModified(true);
    m_fWidth = float(width);
    m_fHeight = float(height);
    ChangeTemplateSize(m_strTemplateName, m_fWidth, m_fHeight);
}

// The rebuild reads the size back from the record and sets m_fWidth and m_fHeight from it, and
// each item is made anew with that size.
void InvoiceTemplateDlg::ChangeTemplateSize(const QString &name, float width, float height)
{
    SlipTemplateRecords::ChangeTemplateSize(name, width, height);
    ShowCurrentTemplate();
}

void InvoiceTemplateDlg::OnRecoverBtnClicked()
{
    if (core::ui::ShowAppQuestionMsgBox(tr("还原当前模板，会导致当前模板包含的自定义信息丢失，是否继续还原？"), this)
        != QMessageBox::Yes)
        return;
    // On failure the shown template stays as it is, its unsaved changes and the modified flag
    // included.
    if (!InvoiceTemplateStore::Instance()->RecoverTemplate(m_strTemplateName)) {
        core::ui::ShowAppErrorMsgBox(tr("恢复模板%1失败").arg(m_strTemplateName), this);
        ZLOG_ERROR("trade", tr("恢复模板失败"));
        return;
    }
    // The restored copy replaces any unsaved edits, so there is nothing left to ask about.
    SetModified(false);
    ShowCurrentTemplate();
    m_pToolBar->EnableFontTools(false);
}

// Puts the item into the map, which gets it saved and later deleted with the others; a group
// without items so far gets its list here.
void InvoiceTemplateDlg::AddCustomText(TemplateItemBase *item)
{
    m_mapGroupItems[QLatin1String(kSlipFreeTextGroup)] << item;
}

void InvoiceTemplateDlg::EditItemText(TemplateItemBase *item)
{
    m_pItemEditing->EditItemText(item);
}

void InvoiceTemplateDlg::SetToolBarEnableAndStatus(bool bEnabled, TemplateItemBase *item)
{
    m_pItemEditing->SetToolBarEnableAndStatus(bEnabled, item);
}

// Turns a tick of the user into an undoable step: the row's key and its parent's key lead to the
// item, and the new check state picks the command. A field without an item in the map changes
// nothing.
void InvoiceTemplateDlg::OnShowTemplateItems(QTreeWidgetItem *item, int)
{
    // Group rows have no parent and stand for no item.
    if (!item || !item->parent())
        return;
    const QString key = RowKey(item);
    const QString group = RowKey(item->parent());
    for (TemplateItemBase *candidate : m_mapGroupItems.value(group)) {
        if (candidate->GetItemInfo().type != key)
            continue;
        // push runs the command's redo at once, so the canvas changes here and not at some later
        // call.
        if (item->checkState(0) == Qt::Unchecked)
            m_pUndoStack->push(new DeleteCommand(m_pScene, candidate, this));
        else
            m_pUndoStack->push(new AddCommand(m_pScene, candidate, this));
        SetModified(true);
        return;
    }
}

// Sets the tick with the tree's signal off, so the row follows the item without pushing another
// command. OnItemDeleted leaves the signal on because it wants that command.
void InvoiceTemplateDlg::SetItemChecked(TEMPLATE_ITEM_INFO record, bool checked)
{
    SetModified(true);
    ConnectTree(false);
    SetFieldRows(record.type, checked ? Qt::Checked : Qt::Unchecked);
    ConnectTree(true);
}

void InvoiceTemplateDlg::OnItemDeleted(TEMPLATE_ITEM_INFO record)
{
    SetModified(true);
    // The tree's signal turns the unchecked row into the undoable deletion.
    SetFieldRows(record.type, Qt::Unchecked);
}

// The drag row's key is no field's, so it is never touched.
void InvoiceTemplateDlg::SetFieldRows(const QString &key, Qt::CheckState state)
{
    // The caller passes only a field key and no group, so every group is searched.
    for (int i = 0; i < m_pInvoiceItemTree->topLevelItemCount(); ++i)
        SetFieldCheckState(m_pInvoiceItemTree->topLevelItem(i), key, state);
}

} // namespace trade
} // namespace Zentrova
