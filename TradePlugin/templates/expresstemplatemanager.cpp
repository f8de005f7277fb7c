/*
 * Runs the waybill template editor: template list and field tree on the left, canvas and font
 * tools on the right. InitTemplate prepares the folders, fills the list, builds the tree, loads a
 * template and connects the signals last. Loading turns file records into items held per group in
 * m_GroupItems; ticks in the tree push undo commands for them, and SaveTemplate collects them
 * again. m_CurrentTemplate names the template that changes are saved to and lags behind the list
 * while a switch is under way. m_bModified decides whether leaving a template asks first.
 */
#include "TradePlugin/templates/expresstemplatemanager.h"

#include "TradePlugin/templatefiles/WaybillFieldCatalogue.h"
#include "TradePlugin/templatefiles/WaybillTemplateFile.h"
#include "TradePlugin/templatefiles/WaybillTemplateFolders.h"
#include "TradePlugin/core/TemplateItemEntry.h"
#include "TradePlugin/core/UserInfo.h"
#include "TradePlugin/templates/AddExpressTemplateDlg.h"
#include "TradePlugin/templates/DeleteExpressTemplateDlg.h"
#include "TradePlugin/templatecanvas/AddCommand.h"
#include "TradePlugin/templatecanvas/CustomItem.h"
#include "TradePlugin/templatecanvas/DeleteCommand.h"
#include "TradePlugin/templatecanvas/DiagramScene.h"
#include "TradePlugin/templatecanvas/ExpressGraphicsView.h"
#include "TradePlugin/templatecanvas/TemplateFontToolBar.h"
#include "TradePlugin/templatecanvas/TemplateItemEditing.h"
#include "TradePlugin/templatecanvas/TemplateTreeWidget.h"
#include "TradePlugin/templates/TemplateBrowserRun.h"
#include "TradePlugin/templates/WaybillFieldTree.h"
#include "common/core/ui/BaseDialog.h"
#include "common/core/ui/Named.h"
#include "common/core/ui/ShowMsgBox.h"
#include "TradePlugin/core/TradePaths.h"
#include "common/utils/ZLog.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QScopedPointer>
#include <QSignalBlocker>
#include <QSplitter>
#include <QUndoStack>
#include <QVBoxLayout>

namespace Zentrova {
namespace trade {

using core::ui::Named;

namespace {

// The group that takes the custom texts and the fields first created by a tick in the tree.
const char kOtherGroup[] = "OtherInfo";
const int kFieldItemWidth = 100;
const int kFieldItemHeight = 40;

QPushButton *TabButton(QWidget *parent, const char *name, const QString &text)
{
    QPushButton *button = Named(new QPushButton(text, parent), name);
    // With TabFocus a click doesn't take the keyboard focus, so the canvas can keep it for its
    // arrow and Delete keys.
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

QBoxLayout *NamedLayout(QBoxLayout *layout, const char *name, int margins)
{
    layout->setObjectName(QLatin1String(name));
    layout->setSpacing(6);
    layout->setContentsMargins(margins, margins, margins, margins);
    return layout;
}

// Any other answer counts as a no.
bool IsYes(int answer)
{
    return answer == QMessageBox::Yes;
}

QString WaybillChangesQuestion()
{
    return expresstemplatemanager::tr("模板有修改，是否保存？");
}

} // namespace

expresstemplatemanager::expresstemplatemanager(QWidget *parent)
    : TemplateMgrBase(parent, Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint)
    , m_UserType(UserInfo::Instance()->GetUserType())
{
    // Made before BuildForm, since the font tool bar is constructed with UndoStack(). No pointer
    // is kept; as a child it goes with this widget.
    new QUndoStack(this);
    BuildForm();
    BuildEditing();
    // Needs the save button, which BuildForm has made by now.
    SetModified(false);
}

expresstemplatemanager::~expresstemplatemanager()
{
    // Runs while the scene and the editing helper, both children of this widget, still exist; the
    // base class destroys them only after this body.
    ClearTemplate();
    delete m_fieldTree;
    delete m_folders;
}

void expresstemplatemanager::BuildForm()
{
    setObjectName(QStringLiteral("expresstemplatemanagerClass"));
    setWindowTitle(tr("快递单模板管理"));
    resize(1018, 589);
    setMinimumSize(0, 0);
    auto *splitter = Named(new QSplitter(Qt::Horizontal, this), "splitter");
    splitter->addWidget(BuildListPanel());
    splitter->addWidget(BuildCanvasPanel());
    // the canvas takes what the list panel leaves
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    // The list panel starts at its maximum width of 180, which leaves 1018 - 180 = 838 for the
    // canvas.
    splitter->setSizes({180, 1018 - 180});
    NamedLayout(new QHBoxLayout(this), "horizontalLayout_3", 6)->addWidget(splitter);
    // Comes last, because the order runs through widgets of both panels.
    SetTabOrder();
}

QWidget *expresstemplatemanager::BuildListPanel()
{
    auto *frame = Named(new QFrame(this), "frame");
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setMinimumWidth(150);
    frame->setMaximumWidth(180);
    m_templateList = Named(new QComboBox(frame), "comboBoxExpressList");
    m_downloadBtn = TabButton(frame, "m_DownTemplateBtn", tr("下载快递模板"));
    m_newBtn = TabButton(frame, "btnNew", tr("新建"));
    m_deleteBtn = TabButton(frame, "btnDel", tr("删除"));
    m_treeWidget = Named(new TemplateTreeWidget(frame), "tree");
    m_treeWidget->setDragEnabled(true);
    m_treeWidget->setMouseTracking(true);
    QBoxLayout *buttons = NamedLayout(new QHBoxLayout, "horizontalLayout", 0);
    buttons->addWidget(m_newBtn);
    buttons->addStretch();
    buttons->addWidget(m_deleteBtn);
    QBoxLayout *column = NamedLayout(new QVBoxLayout(frame), "verticalLayout", 0);
    column->addWidget(m_templateList);
    column->addWidget(m_downloadBtn);
    column->addLayout(buttons);
    column->addWidget(m_treeWidget);
    return frame;
}

QWidget *expresstemplatemanager::BuildCanvasPanel()
{
    auto *frame = Named(new QFrame(this), "frame_2");
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setCursor(Qt::ArrowCursor);
    m_toolBar = new TemplateFontToolBar(UndoStack(), QLocale::FloatingPointShortest, this);
    m_view = Named(new ExpressGraphicsView(frame), "graphicsViewBg");
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    QBoxLayout *tools = NamedLayout(new QHBoxLayout, "horizontalLayout_4", 0);
    tools->addWidget(m_toolBar);
    QBoxLayout *column = NamedLayout(new QVBoxLayout(frame), "verticalLayout_2", 11);
    column->addLayout(tools);
    column->addWidget(m_view, 1);
    column->addLayout(BuildStatusRow());
    return frame;
}

QLayout *expresstemplatemanager::BuildStatusRow()
{
    // The text is a filler until LoadTemplate shows the real size.
    m_sizeLabel = Named(new QLabel(QStringLiteral("Textlabel"), this), "realSizeLabel");
    QLabel *hint =
        Named(new QLabel(tr("*支持上下左右键移动和Delete键删除，双击可设置字体和编辑*"), this), "description_label");
    QFont hintFont = hint->font();
    hintFont.setPointSize(8);
    hintFont.setItalic(true);
    hint->setFont(hintFont);
    hint->setAcceptDrops(false);
    m_saveBtn = TabButton(this, "btnSave", tr("保存"));
    m_saveBtn->setDefault(true);
    m_recoverBtn = TabButton(this, "btnRecover", tr("恢复模板"));
    QBoxLayout *row = NamedLayout(new QHBoxLayout, "horizontalLayout_2", 0);
    row->addWidget(Named(new QLabel(tr("物理尺寸"), this), "label"));
    row->addWidget(m_sizeLabel);
    row->addStretch();
    row->addWidget(hint);
    row->addStretch();
    row->addWidget(m_saveBtn);
    row->addWidget(m_recoverBtn);
    return row;
}

void expresstemplatemanager::SetTabOrder()
{
    const QList<QWidget *> order{m_saveBtn,    m_templateList, m_downloadBtn, m_newBtn,
                                 m_deleteBtn, m_treeWidget,   m_view,        m_recoverBtn};
    // setTabOrder links two widgets at a time, so the chain is built pair by pair: save button to
    // list, list to download button, and so on.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
}

void expresstemplatemanager::BuildEditing()
{
    // The profile carries what the shared editing code needs to know about this editor: how to
    // make an item, how to recognise one and which messages to show when a cast fails.
    TemplateEditorProfile profile;
    profile.createItem = [] { return new CustomItem; };
    profile.isOwnItem = [](TemplateItemBase *item) { return dynamic_cast<CustomItem *>(item) != nullptr; };
    profile.editLastSelected = true;
    profile.toolBarCastError = tr("expresstemplatemanager中SetToolBarEnableAndStatus()函数处TemplateItemBase转CustomItem失败");
    profile.focusCastError = tr("expresstemplatemanager中SetFocusItem处TemplateItemBase转CustomItem失败");
    profile.menuCastError = tr("customitem 转换失败");
    m_editing = new TemplateItemEditing(this, m_toolBar, profile);
    // A custom text added on the canvas must enter m_GroupItems as well; otherwise SaveTemplate
    // would miss it and FindItem would not find it.
    connect(m_editing, &TemplateItemEditing::CustomTextAdded, this,
            [this](TemplateItemBase *item) { m_GroupItems[QLatin1String(kOtherGroup)].append(item); });
    // Just wraps the widget; the nodes come with Build in InitTemplate.
    m_fieldTree = new WaybillFieldTree(m_treeWidget);
}

// Has an effect only before InitTemplate, since FillTemplateList is where the request is read.
void expresstemplatemanager::SetCurrentTemplate(const QString &name)
{
    m_RequestedTemplate = WaybillTemplateFolders::RequestedTemplate(m_RequestedTemplate, name);
}

// Once per editor: a failed folder check leaves it without a canvas for good.
void expresstemplatemanager::InitTemplate(QString)
{
    if (m_folders)
        return;
    if (!PrepareFolders()) {
        m_treeWidget->setHeaderLabel(QString());
        return;
    }
    // The scene comes before everything that loads items: ClearTemplate returns false without one,
    // and LoadTemplate then does nothing.
    m_scene = new DiagramScene(this);
    m_view->setScene(m_scene);
    m_editing->Attach(m_scene, m_view);
    FillTemplateList();
    m_fieldTree->Build(m_UserType);
    LoadTemplate();
    // Connected after the first load, so that filling the list doesn't run SelectItemInComboBox.
    ConnectForm();
}

bool expresstemplatemanager::PrepareFolders()
{
    // Set before the check, so that a failure too leaves m_folders non-null and InitTemplate
    // returns at once the next time.
    m_folders = new WaybillTemplateFolders(CurrentUid());
    switch (m_folders->Check()) {
    case WaybillTemplateFolders::State::Ready:
        return true;
    case WaybillTemplateFolders::State::CopyFromSystem:
        core::ui::ShowAppMsgBox(WaybillTemplateFolders::CopyNoticeText(), this);
        if (m_folders->CopyFromSystem())
            return true;
        core::ui::ShowAppErrorMsgBox(WaybillTemplateFolders::CopyFailedText(), this);
        return false;
    case WaybillTemplateFolders::State::Missing:
        break;
    }
    core::ui::ShowAppErrorMsgBox(WaybillTemplateFolders::MissingText(), this);
    return false;
}

void expresstemplatemanager::FillTemplateList()
{
    const QStringList names = m_folders->TemplateNames();
    if (names.isEmpty()) {
        core::ui::ShowAppMsgBox(WaybillTemplateFolders::EmptyText(), this);
        return;
    }
    for (const QString &name : names)
        m_templateList->addItem(name, 0);
    // Here the requested name and the list decide together which template opens first.
    m_templateList->setCurrentIndex(m_folders->FirstTemplate(names, m_RequestedTemplate));
    m_CurrentTemplate = m_templateList->currentText();
    m_recoverBtn->setEnabled(true);
}

void expresstemplatemanager::ConnectForm()
{
    ConnectList(true);
    ConnectTree(true);
    connect(m_saveBtn, &QPushButton::clicked, this, &expresstemplatemanager::OnSaveExpressBtn);
    connect(m_recoverBtn, &QPushButton::clicked, this, &expresstemplatemanager::OnRecoverExpressBtn);
    connect(m_newBtn, &QPushButton::clicked, this, &expresstemplatemanager::OnNewExpressTemplateBtn);
    connect(m_deleteBtn, &QPushButton::clicked, this, &expresstemplatemanager::OnDeleteExpressTemplateBtn);
    connect(m_downloadBtn, &QPushButton::clicked, this, &expresstemplatemanager::OnDownTemplateBtnClicked);
}

void expresstemplatemanager::ConnectList(bool connected)
{
    const auto changed = QOverload<int>::of(&QComboBox::currentIndexChanged);
    if (connected)
        connect(m_templateList, changed, this, &expresstemplatemanager::SelectItemInComboBox);
    else
        disconnect(m_templateList, changed, this, &expresstemplatemanager::SelectItemInComboBox);
}

void expresstemplatemanager::ConnectTree(bool connected)
{
    // LoadTemplate may already have connected the tree before ConnectForm does, and the unique
    // connection keeps one change from being handled twice. The switch isn't counted: a single
    // true ends the muting, however often false was passed.
    if (connected)
        connect(m_treeWidget, &QTreeWidget::itemChanged, this, &expresstemplatemanager::ShowOrHideCustomItems,
                Qt::UniqueConnection);
    else
        disconnect(m_treeWidget, &QTreeWidget::itemChanged, this, &expresstemplatemanager::ShowOrHideCustomItems);
}

QString expresstemplatemanager::TemplateFile(const QString &name, const char *file) const
{
    // For the name A and the file template.ini this gives UserDir() followed by A/template.ini, so
    // UserDir() has to end with a separator.
    return m_folders->UserDir() + name + QLatin1Char('/') + QLatin1String(file);
}

// Empties the editor for the next load. Returns false when there is no scene, which means that
// InitTemplate hasn't got as far as a canvas.
bool expresstemplatemanager::ClearTemplate()
{
    if (!m_scene)
        return false;
    m_editing->DropTextEditor();
    // The commands were made with pointers to the items, so they go before the items do.
    UndoStack()->clear();
    // m_GroupItems owns the items, including those that are not in the scene at the moment.
    // Deleting an item takes it out of its scene, so the clear below doesn't delete it a second
    // time.
    for (const QList<TemplateItemBase *> &items : m_GroupItems)
        qDeleteAll(items);
    m_GroupItems.clear();
    m_scene->clear();
    m_HiddenReceiverRecords.clear();
    return true;
}

void expresstemplatemanager::LoadTemplate()
{
    if (!ClearTemplate())
        return;
    const QString name = m_templateList->currentText();
    const WaybillTemplateFile::Loaded loaded =
        WaybillTemplateFile::Load(m_folders->UserDir() + name + QLatin1Char('/'), name, m_UserType);
    // The old template is already gone at this point, so a failed load leaves an empty canvas. A
    // refusal text, where there is one, tells the user why.
    if (!loaded.error.isEmpty()) {
        if (!loaded.refusal.isEmpty())
            core::ui::ShowAppMsgBox(loaded.refusal, this);
        return;
    }
    // Width and height are stored before the groups are loaded, because AddItem passes them to
    // each item.
    m_width = loaded.width;
    m_height = loaded.height;
    m_sizeLabel->setText(loaded.SizeText());
    m_view->LoadBackground(loaded.picture, static_cast<int>(m_width), static_cast<int>(m_height));
    m_editing->SetTemplateSize(static_cast<int>(m_width), static_cast<int>(m_height));
    // With the signal on, ticking the box of an item just loaded would reach
    // ShowOrHideCustomItems, which would push an undo command and mark the template modified.
    ConnectTree(false);
    m_fieldTree->SetAllFieldChecks(Qt::Unchecked);
    for (QTreeWidgetItem *groupNode : m_fieldTree->GroupNodes())
        LoadGroupItems(groupNode, loaded.groups);
    // These records get no item here; they are kept so that SaveTemplate can pass them on with the
    // rest.
    m_HiddenReceiverRecords = loaded.keptAside;
    for (const QString &notice : loaded.notices)
        core::ui::ShowAppMsgBox(notice, this);
    m_editing->CreateTextEditor();
    ConnectTree(true);
    m_treeWidget->setEnabled(loaded.FieldTreeEnabled());
}

void expresstemplatemanager::LoadGroupItems(QTreeWidgetItem *groupNode, const QList<WaybillTemplateFile::Group> &groups)
{
    const QString group = groupNode->data(0, Qt::UserRole).toString();
    const WaybillFieldCatalogue::Catalogue catalogue = WaybillFieldCatalogue::Build(m_UserType);
    // The index operator inserts an empty list, so a group has its entry even when the file holds
    // nothing for it.
    m_GroupItems[group];
    for (const WaybillTemplateFile::Group &loaded : groups) {
        if (loaded.key == group)
            AddGroupItems(groupNode, catalogue, loaded.items);
    }
}

// A record becomes an item whether it is shown or not, so that saving keeps it. The box is ticked
// just for a shown record whose type the catalogue lists in this group.
void expresstemplatemanager::AddGroupItems(QTreeWidgetItem *groupNode, const WaybillFieldCatalogue::Catalogue &catalogue,
                                           const QList<TEMPLATE_ITEM_INFO> &records)
{
    const QString group = groupNode->data(0, Qt::UserRole).toString();
    for (const TEMPLATE_ITEM_INFO &record : records) {
        AddItem(group, record);
        if (record.show && WaybillFieldCatalogue::HasField(catalogue, group, record.type))
            m_fieldTree->SetFieldCheck(groupNode, record.type, Qt::Checked);
    }
}

TemplateItemBase *expresstemplatemanager::AddItem(const QString &group, const TEMPLATE_ITEM_INFO &record)
{
    auto *item = new CustomItem;
    item->SetTemplateMgr(this);
    item->SetItemInfo(record);
    item->SetTemplateSize(static_cast<int>(m_width), static_cast<int>(m_height));
    // The list keeps the item while it is hidden, so that ticking its box can bring the same item
    // back.
    m_GroupItems[group].append(item);
    m_scene->addItem(item);
    return item;
}

TemplateItemBase *expresstemplatemanager::FindItem(const QString &group, const QString &type) const
{
    // value() returns an empty list for an unknown group and inserts nothing.
    for (TemplateItemBase *item : m_GroupItems.value(group)) {
        if (item->GetItemInfo().type == type)
            return item;
    }
    return nullptr;
}

// Turns a tick into an undoable step. An existing item is shown or hidden by a command; a ticked
// field without an item gets a new one if it belongs to the other fields and the catalogue knows
// it. Pushing a command runs it at once.
void expresstemplatemanager::ShowOrHideCustomItems(QTreeWidgetItem *node, int)
{
    // Group nodes have no parent and stand for no item.
    if (!node || !node->parent())
        return;
    const QString key = node->data(0, Qt::UserRole).toString();
    const bool checked = node->checkState(0) != Qt::Unchecked;
    const QString group = node->parent()->data(0, Qt::UserRole).toString();
    if (TemplateItemBase *item = FindItem(group, key)) {
        if (checked)
            UndoStack()->push(new AddCommand(m_scene, item, this));
        else
            UndoStack()->push(new DeleteCommand(m_scene, item, this));
        SetModified(true);
        return;
    }
    // only the other fields come into being from the tree
    if (checked && group == QLatin1String(kOtherGroup)
        && WaybillFieldCatalogue::HasField(WaybillFieldCatalogue::Build(m_UserType), group, key))
        AddFieldItem(node, group, key);
}

void expresstemplatemanager::AddFieldItem(QTreeWidgetItem *node, const QString &group, const QString &key)
{
    // The new item carries the node's caption as text and the node's key as type, so later ticks
    // find it through FindItem.
    TemplateItemBase *item =
        AddItem(group, TemplateItemEntry::NewItem(node->text(0), key, 0, 0, kFieldItemWidth, kFieldItemHeight));
    UndoStack()->push(new AddCommand(m_scene, item, this));
}

void expresstemplatemanager::OnItemDeleted(TEMPLATE_ITEM_INFO item)
{
    SetModified(true);
    // unchecked with the tree's signal on, so that the hiding becomes an undo step
    for (QTreeWidgetItem *field : m_fieldTree->FieldNodes(item.type))
        field->setCheckState(0, Qt::Unchecked);
}

// Makes the boxes follow an item's state. The tree is muted meanwhile, because the change would
// otherwise return through ShowOrHideCustomItems and push another command.
void expresstemplatemanager::SetItemChecked(TEMPLATE_ITEM_INFO item, bool checked)
{
    SetModified(true);
    ConnectTree(false);
    for (QTreeWidgetItem *field : m_fieldTree->FieldNodes(item.type))
        field->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    ConnectTree(true);
}

void expresstemplatemanager::EditItemText(TemplateItemBase *item)
{
    m_editing->EditItemText(item);
}

void expresstemplatemanager::SetToolBarEnableAndStatus(bool bEnabled, TemplateItemBase *item)
{
    m_editing->SetToolBarEnableAndStatus(bEnabled, item);
}

void expresstemplatemanager::SetModified(bool modified)
{
    m_bModified = modified;
    m_saveBtn->setEnabled(modified);
}

// A failed write keeps the changes marked, so that they are not taken for stored.
bool expresstemplatemanager::SaveTemplate()
{
    // A key enters this map with its first item, so groups without items are left out of what is
    // saved.
    QMap<QString, QList<TEMPLATE_ITEM_INFO>> groups;
    for (auto it = m_GroupItems.cbegin(); it != m_GroupItems.cend(); ++it) {
        for (TemplateItemBase *item : it.value())
            groups[it.key()].append(item->GetItemInfo());
    }
    // The path comes from m_CurrentTemplate and not from the list, which may already show the next
    // template.
    if (WaybillTemplateFile::Save(TemplateFile(m_CurrentTemplate, "template.ini"), groups, m_HiddenReceiverRecords,
                                  m_UserType))
        return true;
    core::ui::ShowAppErrorMsgBox(WaybillTemplateFile::WriteFailedText(), this);
    return false;
}

void expresstemplatemanager::AskToSave()
{
    // Lets callers ask freely: once an answer has cleared the mark, a second call in the same
    // switch returns here.
    if (!m_bModified)
        return;
    if (IsYes(core::ui::ShowAppQuestionMsgBox(WaybillChangesQuestion(), this)))
        SaveTemplate();
    SetModified(false);
}

// The open template changes only after the save, so the changes go to the
// template they were made in.
void expresstemplatemanager::CheckSaveModified()
{
    AskToSave();
    m_CurrentTemplate = m_templateList->currentText();
}

// When A is edited and B chosen, the list already shows B while m_CurrentTemplate is still A. The
// question therefore concerns A and a yes writes A's file; then m_CurrentTemplate becomes B and
// LoadTemplate reads B.
void expresstemplatemanager::SelectItemInComboBox(int)
{
    CheckSaveModified();
    LoadTemplate();
}

void expresstemplatemanager::OnSaveExpressBtn()
{
    if (!SaveTemplate())
        return;
    // After a save the earlier steps can no longer be undone; a failed save returns above and
    // keeps them.
    UndoStack()->clear();
    SetModified(false);
    m_CurrentTemplate = m_templateList->currentText();
}

void expresstemplatemanager::OnRecoverExpressBtn()
{
    if (!IsYes(core::ui::ShowAppQuestionMsgBox(
            tr("还原当前模板，会导致当前模板包含的自定义信息丢失，是否继续还原？"), this)))
        return;
    switch (m_folders->RestoreTemplate(m_CurrentTemplate)) {
    case WaybillTemplateFolders::Restore::NotInstalled:
        core::ui::ShowAppErrorMsgBox(WaybillTemplateFolders::NotInstalledText(), this);
        return;
    case WaybillTemplateFolders::Restore::Failed:
        core::ui::ShowAppErrorMsgBox(WaybillTemplateFolders::RestoreFailedText().arg(m_CurrentTemplate), this);
        CloseParentDialog();
        return;
    case WaybillTemplateFolders::Restore::Done:
        break;
    }
    // The user has agreed to lose the changes, so the mark goes without another question.
    SetModified(false);
    LoadTemplate();
    // The reload has deleted the item that the font tools may have been set for.
    m_toolBar->EnableFontTools(false);
}

// Pending changes are asked about before the new template becomes the open
// one, so that they never land in it.
void expresstemplatemanager::OnNewExpressTemplateBtn()
{
    QScopedPointer<core::ui::BaseDialog<AddExpressTemplateDlg>> dialog(
        new core::ui::BaseDialog<AddExpressTemplateDlg>(this));
    if (!dialog->Content() || dialog->exec() != QDialog::Accepted)
        return;
    const QString name = dialog->Content()->GetNewTemplateName();
    AskToSave();
    m_CurrentTemplate = name;
    // The file is written before the name enters the list, because selecting the entry makes
    // SelectItemInComboBox load it.
    if (!WaybillTemplateFile::WriteDefaultItems(TemplateFile(name, "template.ini"), m_UserType,
                                                m_HiddenReceiverRecords))
        core::ui::ShowAppErrorMsgBox(WaybillTemplateFile::WriteFailedText(), this);
    m_templateList->insertItem(0, name, 0);
    m_templateList->setCurrentIndex(0);
}

void expresstemplatemanager::OnDeleteExpressTemplateBtn()
{
    if (m_templateList->count() == 0) {
        core::ui::ShowAppErrorMsgBox(tr("您已删除了所有模板，如有需要，请下载模板！"), this);
        ZLOG_ERROR("trade", tr("用户目录为空"));
        return;
    }
    QScopedPointer<core::ui::BaseDialog<DeleteExpressTemplateDlg>> dialog(
        new core::ui::BaseDialog<DeleteExpressTemplateDlg>(this));
    if (!dialog->Content())
        return;
    QStringList names;
    for (int i = 0; i < m_templateList->count(); ++i) {
        // The template of this name is not offered for deletion.
        if (m_templateList->itemText(i) != QObject::tr("邮政EMS"))
            names.append(m_templateList->itemText(i));
    }
    dialog->Content()->SetTemplateNames(names);
    if (dialog->exec() != QDialog::Accepted)
        return;
    const QStringList deleted = dialog->Content()->GetDeletedTemplateNames();
    if (deleted.isEmpty())
        return;
    // Removing the selected entry would emit a change and run SelectItemInComboBox for each
    // neighbour that moves up. The list is muted, and the first remaining template is loaded once
    // by hand.
    ConnectList(false);
    for (const QString &name : deleted)
        m_templateList->removeItem(m_templateList->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive));
    if (m_templateList->count() > 0) {
        m_templateList->setCurrentIndex(0);
        m_CurrentTemplate = m_templateList->currentText();
        LoadTemplate();
    }
    ConnectList(true);
}

void expresstemplatemanager::OnDownTemplateBtnClicked()
{
    RunTemplateBrowser(this, [this](const QString &name) { OnDownTemplateFinished(name); });
}

void expresstemplatemanager::OnDownTemplateFinished(const QString &name)
{
    // A template downloaded again is already listed and gets no second entry. A new one goes to
    // the end, which leaves the selection alone unless the list was empty; Qt then selects it, and
    // it is loaded.
    if (m_templateList->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
        m_templateList->addItem(name, 0);
}

void expresstemplatemanager::CloseParentDialog()
{
    // window() is the top-level widget around this one; when that is no QDialog, this widget
    // closes itself.
    if (auto *dialog = qobject_cast<QDialog *>(window()))
        dialog->close();
    else
        close();
}

void expresstemplatemanager::closeEvent(QCloseEvent *event)
{
    // Without changes the question is skipped altogether.
    const bool closes = !m_bModified || core::ui::AskBeforeClosing(
                                            WaybillChangesQuestion(), this,
                                            [this] {
                                                SaveTemplate();
                                                SetModified(false);
                                                return true;
                                            },
                                            [this] { SetModified(false); });
    if (closes)
        m_CurrentTemplate = m_templateList->currentText();
    // An event that isn't accepted keeps the window open, and the changes stay marked.
    event->setAccepted(closes);
}

} // namespace trade
} // namespace Zentrova
