/*
 * Turns check marks, aliases and table edits into calls on one SkuSheet and draws the table from
 * the sheet's rows. LoadCategory sets up the columns, then the value boxes, then the stored checks
 * and last the rows, and each step builds on the one before. Table columns are counted from the
 * number of attributes n: the SKU id at 0, attributes from 1 to n, then stock, price and the
 * merchant's own code. The page writes into the same cells the merchant edits, so its own writes
 * run with the table's signals blocked. MarkModified raises the flag without which SaveWareData
 * does nothing, and ResetPage lowers it.
 */
#include "WarePlugin/EditPage/WareSkuPage.h"

#include "WarePlugin/Database/entity/WareDataEntity.h"
#include "WarePlugin/EditPage/EditCheckbox.h"
#include "WarePlugin/EditPage/SkuEditDelegate.h"
#include "WarePlugin/EditPage/SkuEditTableHeaderView.h"
#include "WarePlugin/EditPage/WareBasisInfo.h"
#include "WarePlugin/commands/SkuAttributeText.h"
#include "WarePlugin/commands/SkuSave.h"
#include "WarePlugin/core/UserInfo.h"
#include "common/core/ui/FlowLayout.h"
#include "common/core/ui/OutsideRichText.h"
#include "common/core/ui/ShowMsgBox.h"
#include "common/network/config/NetworkConfig.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QTableWidget>
#include <QVBoxLayout>

namespace Zentrova {
namespace ware {

namespace {

const int kUserWithoutStock = 1;
const int kInitialColumns = 6;
// The width one check box is reckoned at when counting how many fit on a line. At the group's
// minimum width of 700 that is 700 / 106 = 6 per line, so two lines hold 12, the same number as
// kBoxesWithoutMore.
const int kBoxCell = 106;
// This and the next limit only decide what is visible when a group is built; the table's next
// resize counts again from the real width in LayOutValueBoxes.
const int kFirstBoxesShown = 13;
const int kSecondBoxesShown = 28;
const int kBoxesWithoutMore = 12;
const int kMoreBelowGroup = 11;

QTableWidgetItem *HeaderItem(const QString &title, bool star)
{
    auto *item = new QTableWidgetItem(title);
    if (star) {
        item->setIcon(QIcon(QStringLiteral(":/images/xinghao.png")));
        item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    return item;
}

QIcon ColourIcon(const QString &colour)
{
    QPixmap pixmap(20, 20);
    pixmap.fill(QColor(colour));
    return QIcon(pixmap);
}

} // namespace

WareSkuPage::WareSkuPage(QWidget *parent)
    : WareEditInterface(parent)
{
    SetupUi();
    SetupTable();
}

void WareSkuPage::SetupUi()
{
    setObjectName(QStringLiteral("WareSkuPage"));
    resize(783, 313);
    setMinimumWidth(500);
    setMouseTracking(true);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(6);
    layout->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("scrollArea"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_contents = new QWidget;
    m_contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    m_contents->setMinimumHeight(300);
    auto *grid = new QGridLayout(m_contents);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(6);
    grid->setContentsMargins(11, 11, 11, 11);
    m_info = new QLabel(m_contents);
    m_info->setObjectName(QStringLiteral("SkuInfo"));
    m_info->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_info->setOpenExternalLinks(true);
    grid->addWidget(m_info, 0, 0);
    m_groupsLayout = new QGridLayout;
    m_groupsLayout->setObjectName(QStringLiteral("gridLayout_2"));
    grid->addLayout(m_groupsLayout, 1, 0);
    auto *row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(6);
    m_table = new QTableWidget(m_contents);
    m_table->setObjectName(QStringLiteral("SkuTableWidget"));
    m_table->setMinimumWidth(700);
    row->addWidget(m_table);
    row->addItem(new QSpacerItem(20, 20));
    auto *userDefined = new QVBoxLayout;
    userDefined->setObjectName(QStringLiteral("userdefineVLayout"));
    userDefined->setSizeConstraint(QLayout::SetFixedSize);
    row->addLayout(userDefined);
    grid->addLayout(row, 2, 0, 1, 2);
    m_filler = new QWidget(m_contents);
    m_filler->setObjectName(QStringLiteral("widget"));
    grid->addWidget(m_filler, 3, 0);
    m_scroll->setWidget(m_contents);
    layout->addWidget(m_scroll);
    for (QWidget *tracked : std::initializer_list<QWidget *>{m_scroll, m_contents, m_table, m_info})
        tracked->setMouseTracking(true);
}

// The stock column of a merchant without stock stays hidden; its cells are
// checked all the same.
void WareSkuPage::SetupTable()
{
    m_stockHidden = UserInfo::Instance()->GetUserType() == kUserWithoutStock;
    m_header = new SkuEditTableHeaderView(Qt::Horizontal, this);
    m_header->SetStockHidden(m_stockHidden);
    m_table->setHorizontalHeader(m_header);
    connect(m_header, &SkuEditTableHeaderView::ModifyQxValue, this, &WareSkuPage::OnModifyQxValue);
    connect(m_header, &SkuEditTableHeaderView::ModifyStock, this, &WareSkuPage::OnModifyStock);
    // Six columns stand for two attributes until a category is loaded. SetupAttributeColumns then
    // replaces the untitled columns 1 and 2 with as many as the category has.
    m_table->setColumnCount(kInitialColumns);
    const QStringList titles = {tr("SKUID"), QString(), QString(), tr("库存"), tr("岚港价"), tr("商家SKUID")};
    for (int column = 0; column < kInitialColumns; ++column)
        m_table->setHorizontalHeaderItem(column, HeaderItem(titles.at(column), column == 3 || column == 4));
    m_table->setColumnHidden(3, m_stockHidden);
    auto *delegate = new SkuEditDelegate(this);
    m_table->setItemDelegate(delegate);
    connect(delegate, &SkuEditDelegate::ApplyColor, this, &WareSkuPage::OnApplySameColor);
    connect(delegate, &SkuEditDelegate::ApplySize, this, &WareSkuPage::OnApplySameSize);
    connect(delegate, &SkuEditDelegate::ChangeCursor, this, &WareSkuPage::OnChangeCursor);
    // The table's width drives the column widths and the number of boxes shown, so eventFilter has
    // to see its resizes.
    m_table->installEventFilter(this);
}

void WareSkuPage::SetBasisInfoPage(WareBasisInfo *page)
{
    m_basis = page;
    // The sheet gets a function and not a number, so it reads the price the basic page holds at
    // the moment it asks. Without that page the price is 0.0.
    m_sheet.SetBasePrice([this] { return m_basis ? m_basis->GetQxPrice() : 0.0; });
}

bool WareSkuPage::SetWareData(entity::WareDataEntity *entity)
{
    if (!entity)
        return false;
    ResetPage();
    // Has to be set before LoadCategory, which hands the item to the sheet. A category id of 0
    // counts as chosen; only a negative one leads to the hint text.
    m_ware = entity;
    if (entity->GetCid() >= 0)
        LoadCategory(entity->GetCid());
    else
        ShowChooseCategory();
    return true;
}

// Works like SetWareData but keeps the current item, so the new category is loaded against the
// same m_ware. When no category is left, the empty colour list tells the listeners that no colour
// is checked any more.
void WareSkuPage::ChangeCategory(qint64 cid)
{
    ResetPage();
    if (cid >= 0) {
        LoadCategory(cid);
        return;
    }
    emit ColorAttributeChangedSignal({}, false);
    ShowChooseCategory();
}

void WareSkuPage::ResetPage()
{
    for (ValueBoxes &values : m_values) {
        // Deleting the group takes its check boxes along as child widgets. The button is a child
        // of the contents widget instead and needs its own delete. Resetting the struct afterwards
        // clears the box map and both pointers, which would otherwise point to deleted widgets.
        delete values.group;
        delete values.more;
        values = ValueBoxes();
    }
    m_table->show();
    m_info->hide();
    m_filler->hide();
    m_modified = false;
    m_table->setRowCount(0);
}

void WareSkuPage::ShowText(const QString &text)
{
    m_table->hide();
    m_info->setText(text);
    m_info->show();
    m_filler->show();
}

void WareSkuPage::ShowChooseCategory()
{
    ShowText(tr(
        "请在“<font color=#1f497d>基本信息</font>”中，选择“<font color=#1f497d>岚港分类</font>”后，再“添加SKU属性”"));
}

// Building the rows of a load marks nothing as changed.
void WareSkuPage::LoadCategory(qint64 cid)
{
    disconnect(m_table, &QTableWidget::itemChanged, this, &WareSkuPage::OnSkuViewChange);
    switch (m_sheet.Load(cid, m_ware)) {
    case SkuSheet::LoadFailed:
        break;
    case SkuSheet::NoSaleAttributes:
        emit ColorAttributeChangedSignal({}, false);
        ShowText(tr("请先设置类目销售属性!<a href=\"%1\">点此登录设置</a>")
                     .arg(network::config::NetworkConfig::Instance()->GetCategoryAttribUrl()));
        break;
    // The table gets its attribute titles here, but no check boxes are made and no rows are drawn.
    case SkuSheet::TooManyAttributes:
        SetupAttributeColumns();
        break;
    // The order matters: the rows are written into columns that must exist, and the stored checks
    // need boxes to tick. The colours are sent last, when the sheet has its checked values, with
    // true to mark them as coming from a load.
    case SkuSheet::Loaded:
        SetupAttributeColumns();
        CreateAttributeBoxes();
        CheckStoredValues();
        ShowRows();
        emit ColorAttributeChangedSignal(m_sheet.CheckedColors(), true);
        break;
    }
    // All cases of the switch end here, a failed load included, so edits are heard again
    // afterwards. UniqueConnection keeps one edit from reaching the slot twice.
    connect(m_table, &QTableWidget::itemChanged, this, &WareSkuPage::OnSkuViewChange, Qt::UniqueConnection);
}

// Titled after the sheet's order, so the colour column reads 颜色 whatever
// the attributes' ids.
void WareSkuPage::SetupAttributeColumns()
{
    const int n = m_sheet.AttributeCount();
    // Removing column 1 until four are left drops the old attribute columns and keeps SKU id,
    // stock, price and merchant code. From six columns two go; with n = 2 the new ones land at 1
    // and 2 and push stock back to 3 and price to 4.
    while (m_table->columnCount() > 4)
        m_table->removeColumn(1);
    for (int i = 0; i < n; ++i) {
        m_table->insertColumn(1 + i);
        m_table->setHorizontalHeaderItem(1 + i, HeaderItem(m_sheet.Attributes().at(i).name, false));
    }
    // Hiding is set again for each column because the stock column moves with n: it is column 2
    // with one attribute and column 3 with two.
    for (int column = 0; column < m_table->columnCount(); ++column)
        m_table->setColumnHidden(column, m_stockHidden && column == n + 1);
    m_header->SetAttributeColumnCount(n);
    ResizeSkuColumns();
}

void WareSkuPage::CreateAttributeBoxes()
{
    // m_values has room for two groups, which is why the count is capped at 2.
    for (int index = 0; index < qMin(2, m_sheet.AttributeCount()); ++index)
        CreateGroup(index);
}

void WareSkuPage::CreateGroup(int index)
{
    ValueBoxes &values = m_values[index];
    const bool first = index == 0;
    values.group = new QGroupBox(m_sheet.Attributes().at(index).name + QLatin1Char(':'), m_contents);
    values.group->setMinimumWidth(700);
    auto *flow = new FlowLayout(values.group);
    for (const SKU_ATT_VALUE_TYPE &value : m_sheet.Values(first ? SkuSheet::FirstSide : SkuSheet::SecondSide)) {
        EditCheckbox *box = CreateBox(value, first, values.group);
        values.boxes.insert(value.vid, box);
        flow->addWidget(box);
        // The box is already in the map when this is asked, so on the first side the 13th box
        // gives 13 > 13 and stays visible, and the 14th is the first one hidden.
        box->setHidden(values.boxes.size() > (first ? kFirstBoxesShown : kSecondBoxesShown));
    }
    values.more = new QPushButton(tr("更多"), m_contents);
    values.more->setObjectName(QStringLiteral("skueditmorebtn"));
    values.more->setFlat(true);
    values.more->setCursor(Qt::PointingHandCursor);
    // The button belongs to no layout; LayOutValueBoxes moves it to the group's lower right corner
    // and decides again whether it is needed.
    values.more->setHidden(values.boxes.size() <= kBoxesWithoutMore);
    connect(values.more, &QPushButton::clicked, this, first ? &WareSkuPage::OnMoreColor : &WareSkuPage::OnMoreSize);
    m_groupsLayout->addWidget(values.group, index * 2, 0, Qt::AlignLeft);
}

EditCheckbox *WareSkuPage::CreateBox(const SKU_ATT_VALUE_TYPE &value, bool first, QWidget *parent)
{
    auto *box = new EditCheckbox(SkuValueText(value), first, parent);
    box->setToolTip(core::ui::OutsideRichText::ToolTip(value.name));
    box->SetValueId(value.vid);
    if (!value.color.isEmpty())
        box->setIcon(ColourIcon(value.color));
    box->SetLabelText(value.name);
    connect(box, &QCheckBox::stateChanged, this, &WareSkuPage::OnCheckBoxStateChanged);
    connect(box->AliasEditor(), &QLineEdit::editingFinished, this, &WareSkuPage::OnAliasChanged);
    return box;
}

void WareSkuPage::CheckStoredValues()
{
    bool full = false;
    for (qint64 vid : m_sheet.CheckStoredValues(full)) {
        // Looks the id up in the first group and falls back to the second. A stored value that has
        // a box in neither is skipped.
        EditCheckbox *box = m_values[0].boxes.value(vid, m_values[1].boxes.value(vid));
        if (!box)
            continue;
        // Without the blocker, setChecked would run OnCheckBoxStateChanged, which checks the value
        // in the sheet a second time and marks a freshly loaded item as changed. Since that slot
        // is kept out, edit mode is switched on by hand.
        const QSignalBlocker blocker(box);
        box->setChecked(true);
        box->SetEditMode(true);
    }
    if (full)
        ShowLimitMessage();
}

void WareSkuPage::ShowRows()
{
    // Filling cells would otherwise raise itemChanged, and OnSkuViewChange would take the page's
    // own writes for the merchant's edits.
    const QSignalBlocker blocker(m_table);
    const int rows = m_sheet.Rows().size();
    // Spans outlast a change of the row count, so those of the previous set of rows have to go
    // first.
    m_table->clearSpans();
    m_table->setRowCount(rows);
    for (int row = 0; row < rows; ++row)
        FillRow(row);
    const int run = m_sheet.SpanRun();
    // Joins the first attribute's cells over each run of rows. With a run of 3 and 8 rows the
    // spans start at 0, 3 and 6, the last one cut to 2 rows; with 7 rows the last run is a single
    // cell and gets none. Asking for run > 1 also keeps the loop from standing still on a run of
    // 0.
    for (int row = 0; run > 1 && m_sheet.AttributeCount() == 2 && row < rows; row += run) {
        if (qMin(run, rows - row) > 1)
            m_table->setSpan(row, 1, qMin(run, rows - row), 1);
    }
}

void WareSkuPage::FillRow(int row)
{
    const SkuSheet::Row &values = m_sheet.Rows().at(row);
    const int n = m_sheet.AttributeCount();
    // Cells are created only where none exists and are reused on later redraws. With n = 2 this
    // covers columns 0 to 5: SKU id, two attributes, stock, price and merchant code.
    for (int column = 0; column < n + 4; ++column) {
        if (!m_table->item(row, column))
            m_table->setItem(row, column, new QTableWidgetItem);
    }
    SetValueCell(row, 1, values.first, SkuSheet::FirstSide);
    if (n == 2)
        SetValueCell(row, 2, values.second, SkuSheet::SecondSide);
    m_table->item(row, 0)->setText(values.skuId);
    m_table->item(row, n + 1)->setText(values.stock);
    m_table->item(row, n + 2)->setText(values.price);
    m_table->item(row, n + 3)->setText(values.outerId);
}

void WareSkuPage::SetValueCell(int row, int column, qint64 vid, SkuSheet::Side side)
{
    // An id the sheet does not list yields a default value here, and id 0 stands for no value and
    // shows as empty text.
    const SKU_ATT_VALUE_TYPE value = m_sheet.Values(side).value(vid);
    QTableWidgetItem *item = m_table->item(row, column);
    item->setData(Qt::UserRole, vid);
    item->setText(vid ? SkuValueText(value) : QString());
    // Only column 1 carries a colour swatch. A value without a colour must still write an empty
    // decoration, because the cell is reused and would keep the swatch of the value shown there
    // before.
    if (column == 1)
        item->setData(Qt::DecorationRole, value.color.isEmpty() ? QVariant(QString()) : QVariant(QColor(value.color)));
}

void WareSkuPage::ShowLimitMessage()
{
    core::ui::ShowAppMsgBox(tr("提示：SKU最多只能添加100个！"), this, QMessageBox::Ok);
}

// A slot that changes the sheet has to end here, because SaveWareData returns early while the flag
// is down.
void WareSkuPage::MarkModified()
{
    m_modified = true;
    emit WareChangedSignal();
}

void WareSkuPage::OnCheckBoxStateChanged(int state)
{
    auto *box = qobject_cast<EditCheckbox *>(sender());
    if (!box)
        return;
    SkuSheet::Side side = SkuSheet::NoSide;
    box->SetEditMode(state == Qt::Checked);
    if (state == Qt::Checked) {
        bool full = false;
        side = m_sheet.Check(box->ValueId(), full);
        if (full)
            ShowLimitMessage();
    } else {
        side = m_sheet.Uncheck(box->ValueId());
    }
    // One box can add or remove many combinations, so the whole table is drawn again instead of
    // single rows.
    ShowRows();
    // A change on the second side leaves the set of colours as it was, so the colour listeners are
    // only told about the first.
    if (side == SkuSheet::FirstSide)
        emit ColorAttributeChangedSignal(m_sheet.CheckedColors(), false);
    MarkModified();
}

// A refused alias falls back to the value's name; the message box takes the
// focus, so the editor's own end of editing is kept from asking twice.
void WareSkuPage::OnAliasChanged()
{
    auto *editor = qobject_cast<QLineEdit *>(sender());
    if (!editor)
        return;
    const qint64 vid = editor->property("vid").toLongLong();
    const QString name = m_sheet.FindValue(vid).name;
    switch (m_sheet.SetAlias(vid, editor->text())) {
    // This case and NameBack leave at once, without a redraw and without marking the page as
    // changed. A refused alias goes on to both, like an accepted one.
    case SkuSheet::AliasIgnored:
        return;
    case SkuSheet::NameBack:
        editor->setText(name);
        return;
    case SkuSheet::AliasRefused:
        disconnect(editor, &QLineEdit::editingFinished, this, &WareSkuPage::OnAliasChanged);
        core::ui::ShowAppMsgBox(tr("别名已经存在"), this, QMessageBox::Ok);
        connect(editor, &QLineEdit::editingFinished, this, &WareSkuPage::OnAliasChanged);
        editor->setText(name);
        break;
    case SkuSheet::AliasAccepted:
        break;
    }
    ShowRows();
    MarkModified();
}

void WareSkuPage::OnSkuViewChange(QTableWidgetItem *item)
{
    SkuSheet::TextColumn column;
    // An edit in an attribute column has no text column in the sheet, so its text is not stored;
    // the SKU id is refreshed and the page marked all the same.
    if (ToTextColumn(item->column(), column))
        m_sheet.SetText(item->row(), column, item->text());
    m_sheet.RefreshSkuId(item->row());
    {
        // Writing the refreshed id into column 0 would call this slot again from within itself if
        // the table's signals were not blocked. A row number the sheet does not have gives an
        // empty id.
        const QSignalBlocker blocker(m_table);
        if (QTableWidgetItem *skuId = m_table->item(item->row(), 0))
            skuId->setText(m_sheet.Rows().value(item->row()).skuId);
    }
    MarkModified();
}

// Translates a table column into the sheet's text column. When it returns false, the output is
// left unset, so callers may read it only after true.
bool WareSkuPage::ToTextColumn(int column, SkuSheet::TextColumn &text) const
{
    switch (SkuEditDelegate::ClassOf(column, m_sheet.AttributeCount())) {
    case SkuEditDelegate::SkuIdColumn:
        text = SkuSheet::SkuIdText;
        return true;
    case SkuEditDelegate::StockColumn:
        text = SkuSheet::StockText;
        return true;
    case SkuEditDelegate::PriceColumn:
        text = SkuSheet::PriceText;
        return true;
    case SkuEditDelegate::OuterIdColumn:
        text = SkuSheet::OuterIdText;
        return true;
    case SkuEditDelegate::AttributeColumn:
        break;
    }
    return false;
}

void WareSkuPage::OnModifyQxValue(QString strText, int type)
{
    ApplyToAll(SkuSheet::PriceText, strText, type);
}

void WareSkuPage::OnModifyStock(QString strText, int type)
{
    ApplyToAll(SkuSheet::StockText, strText, type);
}

void WareSkuPage::ApplyToAll(SkuSheet::TextColumn column, const QString &text, int type)
{
    // The header's type comes down to one flag for the sheet: true for EmptyRows, false for
    // anything else.
    m_sheet.ApplyToAll(column, text, type == SkuEditTableHeaderView::EmptyRows);
    ShowRows();
    MarkModified();
}

void WareSkuPage::OnApplySameColor(int row, int column)
{
    ApplyToSameValue(row, column, false);
}

// Sizes exist only beside colours.
void WareSkuPage::OnApplySameSize(int row, int column)
{
    if (m_sheet.AttributeCount() == 2)
        ApplyToSameValue(row, column, true);
}

// Hands the text of the given cell to the sheet for the rows that share a value with it: the first
// attribute's value when second is false, the second's when it is true. Attribute columns hold no
// such text and are left alone.
void WareSkuPage::ApplyToSameValue(int row, int column, bool second)
{
    SkuSheet::TextColumn text;
    if (!ToTextColumn(column, text))
        return;
    m_sheet.ApplyToSameValue(row, text, second);
    ShowRows();
    MarkModified();
}

void WareSkuPage::OnChangeCursor(Qt::CursorShape cursortype)
{
    m_table->setCursor(cursortype);
}

void WareSkuPage::UpdateStockTotal()
{
    if (!m_basis)
        return;
    m_basis->SetStockNum(m_sheet.StockTotal());
    // As long as there are rows the total comes from them, so the field on the basic page can be
    // typed into only when there are none.
    m_basis->SetStockEditEnabled(m_sheet.Rows().isEmpty());
}

bool WareSkuPage::SaveWareData(QStringList &errors)
{
    // An untouched page, or one without an item, counts as saved and leaves the SKUs as they are.
    if (!m_modified || !m_ware)
        return true;
    const bool ok = SkuSave::Save(m_sheet, errors, m_ware);
    // Drawn again whether or not the save worked, so the table shows the sheet as it stands after
    // SkuSave has been through it.
    ShowRows();
    return ok;
}

// Fills the entity it is given and not m_ware, and does so even when nothing on the page was
// changed.
bool WareSkuPage::FillWareEntity(QStringList &errors, entity::WareDataEntity *entity)
{
    if (!entity)
        return false;
    const bool ok = SkuSave::FillPreview(m_sheet, errors, entity);
    ShowRows();
    return ok;
}

bool WareSkuPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_table && event->type() == QEvent::Resize) {
        ResizeSkuColumns();
        for (ValueBoxes &values : m_values) {
            if (values.group)
                values.group->setMinimumWidth(m_table->width());
        }
        LayOutValueBoxes(m_values[0]);
        LayOutValueBoxes(m_values[1]);
    }
    // The event is passed on after the page has reacted, so the table still handles its own
    // resize.
    return WareEditInterface::eventFilter(watched, event);
}

// The stock and price columns are at least as wide as their header's title
// and apply controls.
void WareSkuPage::ResizeSkuColumns()
{
    const int n = m_sheet.AttributeCount();
    const int width = m_table->width();
    const float scale = width / 700.0f;
    const int narrow = int(scale * 80);
    m_table->setColumnWidth(0, narrow);
    int extra = 0;
    // Whatever these two columns need beyond the narrow width is collected in extra and taken from
    // the attribute columns below. A hidden stock column takes up no room and adds nothing.
    for (int column : {n + 1, n + 2}) {
        const int needed = qMax(narrow, m_header->ControlsWidth(column));
        m_table->setColumnWidth(column, needed);
        extra += m_table->isColumnHidden(column) ? 0 : needed - narrow;
    }
    // Without attributes there is nothing to share out, and the division below would be by zero.
    if (n == 0)
        return;
    const int bar = m_table->verticalScrollBar()->isVisible() ? 35 : 0;
    // At a width of 700 with two attributes, no scroll bar and no extra, each gets (700 - 380) / 2
    // = 160. If the price header needs 100 instead of 80, extra is 20 and each gets 150. The loop
    // below never goes under 106 / 2 = 53.
    const int each = int(width - scale * 380 - bar - extra) / n;
    for (int column = 1; column <= n; ++column)
        m_table->setColumnWidth(column, qMax(each, kBoxCell / 2));
}

// Two lines of boxes unless the merchant asked for all of them.
void WareSkuPage::LayOutValueBoxes(ValueBoxes &values)
{
    if (!values.group || !values.more)
        return;
    const QRect group = values.group->geometry();
    values.more->move(group.right() - 31 - values.more->width(),
                      group.bottom() + kMoreBelowGroup - values.more->height());
    // A group 954 wide fits 954 / 106 = 9 boxes on a line, so 18 in two. With 18 values or fewer
    // all are shown and the button goes; with 20 it stays and its caption decides.
    const int shown = (group.width() / kBoxCell) * 2;
    if (shown >= values.boxes.size()) {
        ShowFirstBoxes(values, values.boxes.size());
        values.more->hide();
        return;
    }
    ShowFirstBoxes(values, values.more->text() == tr("更多") ? shown : values.boxes.size());
    values.more->show();
    // The button reaches up over the lower edge of the group, a sibling widget, so it has to be
    // lifted above it.
    values.more->raise();
}

void WareSkuPage::ShowFirstBoxes(ValueBoxes &values, int count)
{
    int index = 0;
    // The map is walked in ascending order of value id, so the boxes that stay visible are those
    // with the lowest ids.
    for (EditCheckbox *box : qAsConst(values.boxes))
        box->setVisible(index++ < count);
}

void WareSkuPage::ToggleMore(ValueBoxes &values)
{
    if (!values.more || !values.group)
        return;
    // The button's caption is the only record of whether the group is expanded, so it has to be
    // read before it is switched. Both places that compare it must use the same text as
    // CreateGroup.
    const bool expand = values.more->text() == tr("更多");
    values.more->setText(expand ? tr("收起") : tr("更多"));
    ShowFirstBoxes(values, expand ? values.boxes.size() : (values.group->contentsRect().width() / kBoxCell) * 2);
    for (ValueBoxes &each : m_values) {
        if (each.group)
            each.group->update();
    }
}

void WareSkuPage::OnMoreColor()
{
    ToggleMore(m_values[0]);
}

void WareSkuPage::OnMoreSize()
{
    ToggleMore(m_values[1]);
}

} // namespace ware
} // namespace Zentrova
