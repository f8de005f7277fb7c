/*
 * Runs one batch edit from the goods list to the save. SetBatchEditWares builds a flat table or an
 * SKU tree with its matching edit object, then the page of the kind, whose ChangedSignals opens
 * the preview and save buttons. Both actions first check the page, copy the ticks from the view
 * into the edit object, let that object work with the page's rule, and redraw the view from it.
 * View rows, edit entries and m_lstWares are matched by position alone, so sorting or removing
 * rows in one of them would mix up the goods.
 */
#include "WarePlugin/BatchEditerUi/WareBatchEditWidget.h"

#include "WarePlugin/BatchEditerUi/AdBatchEditPage.h"
#include "WarePlugin/BatchEditer/BATCH_EDIT_TYPE.h"
#include "WarePlugin/BatchEditerUi/DescriptionBatchEditPage.h"
#include "WarePlugin/BatchEditerUi/PackListingBatchEditPage.h"
#include "WarePlugin/BatchEditerUi/PriceBatchEditPage.h"
#include "WarePlugin/BatchEditerUi/ServiceBatchEditPage.h"
#include "WarePlugin/BatchEditerUi/ShopCategoryBatchEditPage.h"
#include "WarePlugin/BatchEditerUi/SizeBatchEditPage.h"
#include "WarePlugin/BatchEditerUi/StockBatchEditPage.h"
#include "WarePlugin/BatchEditerUi/TitleBatchEditPage.h"
#include "WarePlugin/BatchEditerUi/WareDescPreviewWidget.h"
#include "common/core/ui/BaseDialog.h"
#include "common/core/ui/NoFocusTableViewDelegate.h"
#include "common/core/ui/ShowMsgBox.h"
#include "common/utils/ZLog.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace Zentrova {
namespace ware {

namespace {

// The headers of the current and the after column of each kind.
QStringList EditHeaders(int kind)
{
    // Title and description have one header and the other kinds two. InitPreviewTable and
    // InitPreviewTree put the status and name headers in front, which makes three or four columns.
    switch (kind) {
    case BATCH_EDIT_TITLE:
        return {QStringLiteral("改后商品名称")};
    case BATCH_EDIT_AD:
        return {QStringLiteral("当前广告语"), QStringLiteral("改后广告语")};
    case BATCH_EDIT_PACK_LISTING:
        return {QStringLiteral("当前包装清单"), QStringLiteral("改后包装清单")};
    case BATCH_EDIT_SERVICE:
        return {QStringLiteral("当前售后服务"), QStringLiteral("改后售后服务")};
    case BATCH_EDIT_QX_PRICE:
        return {QStringLiteral("当前岚港价"), QStringLiteral("改后岚港价")};
    case BATCH_EDIT_COST_PRICE:
        return {QStringLiteral("当前成本价"), QStringLiteral("改后成本价")};
    case BATCH_EDIT_MARKET_PRICE:
        return {QStringLiteral("当前市场价"), QStringLiteral("改后市场价")};
    case BATCH_EDIT_SHOP_CATEGORY:
        return {QStringLiteral("当前店内分类"), QStringLiteral("改后店内分类")};
    case BATCH_EDIT_STOCK:
        return {QStringLiteral("当前库存"), QStringLiteral("改后库存")};
    case BATCH_EDIT_DESC:
        return {QStringLiteral("修改结果")};
    default:
        return {QStringLiteral("当前尺寸及重量"), QStringLiteral("改后尺寸及重量")};
    }
}

// The flags are set as a whole and leave out editing: the user can tick the cell but not type in
// it.
QTableWidgetItem *EditCheckItem(bool checked)
{
    auto *item = new QTableWidgetItem;
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    return item;
}

// Creates the cell on first use and reuses it on later redraws. Black is set explicitly because a
// cell that was red after a failed preview would otherwise stay red once its value is fine.
void EditSetText(QTableWidget *table, int row, int column, const QString &text, bool failed = false)
{
    if (!table->item(row, column))
        table->setItem(row, column, new QTableWidgetItem);
    table->item(row, column)->setText(text);
    table->item(row, column)->setForeground(failed ? QColor(Qt::red) : QColor(Qt::black));
}

// The tick sits in column 0, where ReadChecks looks for it; items start ticked, so without user
// action the whole list is edited.
void EditCheckable(QTreeWidgetItem *item)
{
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, Qt::Checked);
}

} // namespace

WareBatchEditWidget::WareBatchEditWidget(QWidget *parent)
    : QFrame(parent, Qt::WindowCloseButtonHint)
{
    SetupUi();
}

WareBatchEditWidget::~WareBatchEditWidget() = default;

// Builds only the button row. The preview view and the page depend on the edit kind, and
// SetBatchEditWares later inserts them above this row at positions 0 and 1.
void WareBatchEditWidget::SetupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("WareBatchEditWidget"));
    setFixedSize(670, 480);
    setMouseTracking(true);
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setSpacing(6);
    verticalLayout->setContentsMargins(11, 11, 11, 11);
    horizontalLayout = new QHBoxLayout;
    horizontalLayout->setSpacing(20);
    label = new QLabel(this);
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    PreviewBtn = new QPushButton(QStringLiteral("预览"), this);
    SaveBtn = new QPushButton(QStringLiteral("保存"), this);
    CancelBtn = new QPushButton(QStringLiteral("关闭"), this);
    for (QWidget *widget : std::initializer_list<QWidget *>{label, PreviewBtn, SaveBtn, CancelBtn}) {
        widget->setMouseTracking(true);
        horizontalLayout->addWidget(widget);
    }
    label->setObjectName(QStringLiteral("label"));
    PreviewBtn->setObjectName(QStringLiteral("PreviewBtn"));
    SaveBtn->setObjectName(QStringLiteral("SaveBtn"));
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    verticalLayout->addLayout(horizontalLayout);
    setWindowTitle(QStringLiteral("批量编辑商品"));
}

// Decides which half of the members exists: m_pTree and m_treeEdit for these two kinds, m_pTable
// and m_tableEdit for the others. Code that uses either pair has to branch on this same test, or
// it meets a null pointer.
bool WareBatchEditWidget::IsTreeKind() const
{
    return m_nBatchEditType == BATCH_EDIT_QX_PRICE || m_nBatchEditType == BATCH_EDIT_STOCK;
}

void WareBatchEditWidget::SetBatchEditWares(QList<WARE_LIST_STRUCT> &wares, const int &editType)
{
    // The swap leaves the caller with this window's former list, which is empty on the first call.
    m_lstWares.swap(wares);
    m_nBatchEditType = editType;
    // The view goes in at position 0 before the page is inserted at 1, which gives the order view,
    // page, buttons.
    if (IsTreeKind())
        InitPreviewTree();
    else
        InitPreviewTable();
    m_pEditPage = CreatePage();
    verticalLayout->insertWidget(1, m_pEditPage);
    // Nothing can be previewed or saved until the page reports usable input through
    // ChangedSignals.
    SaveBtn->setEnabled(false);
    PreviewBtn->setEnabled(false);
    connect(SaveBtn, &QPushButton::clicked, this, &WareBatchEditWidget::OnSave);
    connect(PreviewBtn, &QPushButton::clicked, this, &WareBatchEditWidget::OnPreview);
    connect(CancelBtn, &QPushButton::clicked, this, &WareBatchEditWidget::OnClose);
    // Connected after the page is built, so a signal emitted by its constructor does not reach
    // OnChanged.
    connect(m_pEditPage, &WareBatchEditPage::ChangedSignals, this, &WareBatchEditWidget::OnChanged);
}

// After this call the window holds whatever list the caller passed in. ShowTable indexes
// m_lstWares by cell row, so no preview or save should follow.
void WareBatchEditWidget::TakeWares(QList<WARE_LIST_STRUCT> &wares)
{
    m_lstWares.swap(wares);
}

// The default branch serves the three price kinds, and would also take a kind value that has no
// case of its own. The page becomes a child of the window, which therefore deletes it.
WareBatchEditPage *WareBatchEditWidget::CreatePage()
{
    switch (m_nBatchEditType) {
    case BATCH_EDIT_TITLE:
        return new TitleBatchEditPage(this);
    case BATCH_EDIT_AD:
        return new AdBatchEditPage(this);
    case BATCH_EDIT_PACK_LISTING:
        return new PackListingBatchEditPage(this);
    case BATCH_EDIT_SERVICE:
        return new ServiceBatchEditPage(this);
    case BATCH_EDIT_SHOP_CATEGORY:
        return new ShopCategoryBatchEditPage(this);
    case BATCH_EDIT_STOCK:
        return new StockBatchEditPage(this);
    case BATCH_EDIT_DESC:
        return new DescriptionBatchEditPage(this);
    case BATCH_EDIT_SIZE:
        return new SizeBatchEditPage(this);
    default:
        return new PriceBatchEditPage(this);
    }
}

void WareBatchEditWidget::InitPreviewTable()
{
    m_tableEdit.reset(new BatchEditTable(m_nBatchEditType, m_lstWares));
    // Init comes before the table widget is created, because the widget takes its column count
    // from the edit object.
    m_tableEdit->Init();
    m_pTable = new QTableWidget(m_lstWares.size(), m_tableEdit->ColumnCount(), this);
    m_pPreviewView = m_pTable;
    m_pTable->setItemDelegate(new core::ui::NoFocusTableViewDelegate(this));
    m_pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pTable->horizontalHeader()->setStretchLastSection(true);
    m_pTable->setHorizontalHeaderLabels(QStringList{QStringLiteral("状态"), QStringLiteral("商品名称")}
                                        + EditHeaders(m_nBatchEditType));
    m_pTable->setColumnWidth(0, 30);
    m_pTable->setColumnWidth(1, 300);
    if (m_nBatchEditType == BATCH_EDIT_SIZE)
        m_pTable->setColumnWidth(2, 150);
    for (int row = 0; row < m_lstWares.size(); ++row) {
        // ShowTable and ReadChecks use the item in column 0 without testing for null, so each row
        // needs its check cell before ShowTable runs below.
        m_pTable->setItem(row, 0, EditCheckItem(true));
        if (m_nBatchEditType == BATCH_EDIT_SIZE)
            m_pTable->setRowHeight(row, 80);
    }
    ShowTable();
    verticalLayout->insertWidget(0, m_pTable);
}

void WareBatchEditWidget::ShowTable()
{
    // The old value sits directly left of the new one. With AfterColumn 3 the title is in column
    // 1, the old value in 2 and the new one in 3. With AfterColumn 2 the old value lands in column
    // 1 and replaces the title written just before.
    const int after = m_tableEdit->AfterColumn();
    const QList<BatchEditCell> &cells = m_tableEdit->Cells();
    for (int row = 0; row < cells.size(); ++row) {
        m_pTable->item(row, 0)->setCheckState(cells.at(row).checked ? Qt::Checked : Qt::Unchecked);
        EditSetText(m_pTable, row, 1, m_lstWares.at(row).title);
        EditSetText(m_pTable, row, after - 1, cells.at(row).before);
        EditSetText(m_pTable, row, after, cells.at(row).after, cells.at(row).failed);
    }
}

void WareBatchEditWidget::InitPreviewTree()
{
    m_treeEdit.reset(new BatchEditSkuTree(m_nBatchEditType, m_lstWares));
    m_treeEdit->Init();
    m_pTree = new QTreeWidget(this);
    m_pPreviewView = m_pTree;
    m_pTree->setItemDelegate(new core::ui::NoFocusTableViewDelegate(this));
    // Status, name, current and after: both tree kinds have two headers of their own, so the count
    // is fixed here, unlike in the table.
    m_pTree->setColumnCount(4);
    m_pTree->setHeaderLabels(QStringList{QStringLiteral("状态"), QStringLiteral("商品名称")}
                             + EditHeaders(m_nBatchEditType));
    m_pTree->setColumnWidth(0, 70);
    m_pTree->setColumnWidth(1, 300);
    // Items() must have an entry for each goods row, in the same order, since one index reads both
    // lists.
    for (int i = 0; i < m_lstWares.size(); ++i)
        AddTreeItem(m_treeEdit->Items().at(i), m_lstWares.at(i));
    m_pTree->expandAll();
    ShowTree();
    verticalLayout->insertWidget(0, m_pTree);
}

// Children are added in the order of item.skus; ShowTree and ReadChecks find them again by that
// index.
void WareBatchEditWidget::AddTreeItem(const BatchEditSkuItem &item, const WARE_LIST_STRUCT &ware)
{
    auto *top = new QTreeWidgetItem(m_pTree);
    EditCheckable(top);
    top->setText(1, ware.title);
    for (const BatchEditSkuRow &sku : item.skus) {
        auto *child = new QTreeWidgetItem(top);
        EditCheckable(child);
        child->setText(1, sku.name);
        // The attributes travel with the name cell as user data and are not displayed as its text.
        child->setData(1, Qt::UserRole, sku.attributes);
    }
}

void WareBatchEditWidget::ShowTree()
{
    const QList<BatchEditSkuItem> &items = m_treeEdit->Items();
    for (int i = 0; i < items.size(); ++i) {
        QTreeWidgetItem *top = m_pTree->topLevelItem(i);
        top->setText(2, items.at(i).current);
        top->setText(3, items.at(i).after);
        for (int k = 0; k < items.at(i).skus.size(); ++k) {
            top->child(k)->setText(2, items.at(i).skus.at(k).current);
            top->child(k)->setText(3, items.at(i).skus.at(k).after);
        }
    }
}

// Must run before a preview or save. The edit objects see only their own checked flags, and
// ShowTable writes those flags back to the table, so ticks not read first would be lost at the
// redraw.
void WareBatchEditWidget::ReadChecks()
{
    // Only one of the two edit objects exists; the null test in the loop condition skips the other
    // one.
    for (int row = 0; m_tableEdit && row < m_tableEdit->Cells().size(); ++row)
        m_tableEdit->Cells()[row].checked = m_pTable->item(row, 0)->checkState() == Qt::Checked;
    for (int i = 0; m_treeEdit && i < m_treeEdit->Items().size(); ++i) {
        BatchEditSkuItem &item = m_treeEdit->Items()[i];
        const QTreeWidgetItem *top = m_pTree->topLevelItem(i);
        // The tick of the goods item and those of its SKUs are read independently; unticking the
        // parent does not untick its children here.
        item.checked = top->checkState(0) == Qt::Checked;
        for (int k = 0; k < item.skus.size(); ++k)
            item.skus[k].checked = top->child(k)->checkState(0) == Qt::Checked;
    }
}

// The rule holds a bare pointer to the page, so it may be used only while the page lives. The
// shown callers pass it straight into a preview or save call.
BatchEditTable::Rule WareBatchEditWidget::PageRule() const
{
    const WareBatchEditPage *page = m_pEditPage;
    return [page](const QVariant &oldValue) { return page->GetModifiedValue(oldValue); };
}

// Freezes the page before checking it, so the input cannot change during the work that follows. On
// success the page stays disabled and the caller must enable it again at its end; on failure that
// happens here, after the message.
bool WareBatchEditWidget::CheckPage()
{
    m_pEditPage->SetPageEnabled(false);
    QString errorText;
    if (m_pEditPage->CheckInput(errorText))
        return true;
    core::ui::ShowAppMsgBox(errorText, this);
    m_pEditPage->SetPageEnabled(true);
    return false;
}

void WareBatchEditWidget::ShowMessages(const QStringList &messages)
{
    for (const QString &message : messages)
        core::ui::ShowAppMsgBox(message, this);
}

void WareBatchEditWidget::OnPreview()
{
    if (!m_pEditPage || !CheckPage())
        return;
    ReadChecks();
    if (IsTreeKind()) {
        QStringList messages;
        m_treeEdit->Preview(PageRule(), messages);
        ShowTree();
        ShowMessages(messages);
    } else if (m_nBatchEditType == BATCH_EDIT_DESC) {
        PreviewDescriptions();
    } else {
        const QString warning = m_tableEdit->Preview(PageRule());
        ShowTable();
        ShowMessages(warning.isEmpty() ? QStringList() : QStringList{warning});
    }
    // Undoes the freeze left by CheckPage. PreviewDescriptions returns here even when no goods are
    // ticked, so the page does not stay locked.
    m_pEditPage->SetPageEnabled(true);
}

void WareBatchEditWidget::PreviewDescriptions()
{
    // The cast succeeds because CreatePage builds this page type for the description kind, the
    // only one that gets here.
    auto *page = qobject_cast<DescriptionBatchEditPage *>(m_pEditPage);
    const QList<QPair<QString, QString>> titles = m_tableEdit->CheckedTitles();
    if (titles.isEmpty()) {
        ZLOG_DEBUG("contol", QStringLiteral("%1[%2]获取预览列表为空！").arg(QLatin1String(__FILE__)).arg(__LINE__));
        return;
    }
    QString first;
    QString second;
    page->GetEditContent(first, second);
    const int type = page->GetEditType();
    core::ui::BaseDialog<WareDescPreviewWidget> dialog(this);
    // The preview receives the addresses of these locals. That holds because exec blocks until the
    // dialog is closed; a non-blocking show would leave it with dangling pointers.
    dialog.Content()->SetPreviewData(&titles, &type, &first, &second);
    dialog.exec();
}

// Saves by the route of the kind and returns the edit object's verdict. The view is redrawn before
// the messages appear, so the user reads them with the saved state already in the window.
bool WareBatchEditWidget::SaveKind()
{
    bool ok = false;
    QStringList messages;
    if (IsTreeKind()) {
        ok = m_treeEdit->Save(PageRule(), messages);
        ShowTree();
    } else if (m_nBatchEditType == BATCH_EDIT_DESC) {
        auto *page = qobject_cast<DescriptionBatchEditPage *>(m_pEditPage);
        page->SetChanged(false);
        QString first;
        QString second;
        page->GetEditContent(first, second);
        ok = m_tableEdit->SaveDescriptions(page->GetEditType(), first, second);
        ShowTable();
    } else {
        QString warning;
        ok = m_tableEdit->Save(
            PageRule(),
            [this](qint64 wareId, const QString &clientId, const QString &src, const QString &dst) {
                // Passes a category change reported by the table save on as this window's own
                // signal, so the edit object needs no knowledge of the window.
                emit sigWareSellerCatChanged(wareId, clientId, src, dst);
            },
            warning);
        ShowTable();
        if (!warning.isEmpty())
            messages << warning;
    }
    ShowMessages(messages);
    return ok;
}

void WareBatchEditWidget::OnSave()
{
    if (!m_pEditPage || !CheckPage())
        return;
    ReadChecks();
    const bool ok = SaveKind();
    if (ok) {
        // Stays true once a save has succeeded; a later failure does not take it back.
        m_bSaved = true;
        // Has to come before setText, because OnChanged clears the label. It also disables both
        // buttons until the page reports a new change; after a failure they stay as they were, so
        // the save can be repeated.
        OnChanged(false);
        label->setText(QStringLiteral("保存成功"));
    } else {
        // The stock save has told its own reasons already.
        if (m_nBatchEditType != BATCH_EDIT_STOCK)
            core::ui::ShowAppMsgBox(QStringLiteral("提示：批量编辑数据保存失败或部分保存失败！"), this);
        label->setText(QStringLiteral("保存失败或部分保存失败"));
    }
    m_pEditPage->SetPageEnabled(true);
}

void WareBatchEditWidget::OnClose()
{
    // When a dialog hosts this widget, closing only the widget would leave an empty dialog open,
    // so the dialog is closed instead.
    if (auto *dialog = qobject_cast<QDialog *>(parentWidget()))
        dialog->close();
    else
        close();
}

void WareBatchEditWidget::OnChanged(bool bEnable)
{
    // The result text belongs to the previous input and would mislead once the input has changed.
    label->clear();
    SaveBtn->setEnabled(bEnable);
    PreviewBtn->setEnabled(bEnable);
}

} // namespace ware
} // namespace Zentrova
