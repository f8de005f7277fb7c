/*
 * Shows the goods list in two views: the table itself and, laid over its left edge, a second view
 * that keeps the first four columns in place while the rest scrolls sideways. Both use one model
 * and one selection model, and their row heights, column widths and vertical scroll bars are kept
 * equal. SetWareModel builds all of this and has to run before the headers, the select-all box or
 * the frozen part can be used. Sort and filter requests from either header end in the model, while
 * column order, widths and visibility are read from the user settings and saved when the view
 * hides.
 */
#include "WarePlugin/tableui/WareTableView.h"

#include "WarePlugin/table/TableInfo.h"
#include "WarePlugin/tableui/RowNumberHeaderView.h"
#include "WarePlugin/tableui/WareHeaderView.h"
#include "WarePlugin/table/WareTableViewModel.h"
#include "common/core/ui/NoFocusTableViewDelegate.h"
#include "common/utils/ZLog.h"
#include "common/utils/ZVLogStatisticsSingleton.h"
#include "settings/CUserConfig.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QSignalBlocker>

namespace Zentrova {
namespace ware {

namespace {

using zentrova::settings::CUserConfig;
using zentrova::settings::_tagColumnInfo;

// Has to equal kFrozenColumns in WareHeaderView.cpp: that one stops these columns from being
// dragged away, this one decides which of them the frozen part shows.
const int kFrozenColumnCount = 4;
const int kHeaderHeight = 62;
// Also the least width of the check column in ApplyDefaultColumnWidths, so the box does not cover
// the next label.
const int kCheckBoxSize = 30;
// Usage statistic of a filter pass over the goods table.
const int kStatisticCategory = 1;
const int kStatisticTableFilter = 208006;

// Per mille of the width the screen leaves the table; the title takes the rest.
const QPair<int, int> kDefaultWidths[] = {
    {kColumnTemplateName, 100}, {kColumnWareId, 75},     {kColumnModified, 100}, {kColumnStatus, 75},
    {kColumnItemNum, 75},       {kColumnCostPrice, 50},  {kColumnMarketPrice, 50}, {kColumnQxPrice, 75},
    {kColumnStock, 50},         {kColumnUploadStatus, 50}, {kColumnErrorMsg, 75},
};

CUserConfig &Config()
{
    return CUserConfig::Instance();
}

} // namespace

WareTableView::WareTableView(QWidget *parent)
    : AppendingTableView(parent)
{
    setMouseTracking(true);
    setItemDelegate(new core::ui::NoFocusTableViewDelegate(this));
    setVerticalHeader(new RowNumberHeaderView(this));
    verticalHeader()->setObjectName(QStringLiteral("ware_tableview_verheader"));
}

WareTableView::~WareTableView()
{
    // The frozen view is a child of this one. Deleting it here takes it off the child list, so the
    // base destructor does not delete it again; before a model is set the pointer is null and
    // nothing happens.
    delete m_frozenView;
}

void WareTableView::SetWareModel(WareTableViewModel *model)
{
    if (!model)
        return;
    m_model = model;
    // The order of these calls matters. The frozen view takes over the model and selection model
    // set here, the check box needs the frozen header as its parent, and ConnectSignals needs all
    // of them to exist.
    setModel(model);
    InitHeader();
    CreateHeaderCheckBox();
    ConnectSignals();
}

void WareTableView::SetMerchantModel(int merchantModel)
{
    // Kept even without a model, since InitHeader hides the stock column by the same test once
    // there is one.
    m_merchantModel = merchantModel;
    if (m_model)
        setColumnHidden(kColumnStock, m_merchantModel == 1);
}

void WareTableView::SetSortColumn(int column, bool ascending)
{
    m_sortColumn = column;
    m_ascending = ascending;
    if (!m_model)
        return;
    m_model->SortByColumn(m_sortColumn, m_ascending);
    ShowSortIndicators();
}

void WareTableView::SetHiddenColumns(const QList<int> &columns)
{
    // Passes false for resizeAll, unlike the first application in InitHeader.
    m_forcedHidden = columns;
    ApplyColumnInfo(false);
}

void WareTableView::SetHeaderCheckState(int state)
{
    SetCheckBoxQuietly(state);
}

bool WareTableView::SetUploadStatus(const QString &clientId, int status)
{
    return m_model && m_model->SetUploadStatus(clientId, status);
}

void WareTableView::GetSelectedWares(QList<WARE_LIST_STRUCT> &out) const
{
    if (m_model)
        m_model->GetWares(out, SelectedRows());
}

void WareTableView::GetSelectedClientIds(QStringList &out) const
{
    if (m_model)
        m_model->GetClientIds(out, SelectedRows());
}

void WareTableView::GetSelectedWareIds(QList<qint64> &out) const
{
    if (m_model)
        m_model->GetWareIds(out, SelectedRows());
}

void WareTableView::onModelCheckBoxStateChanged(int)
{
    // The reported state is ignored and the box shows what the model works out for its shown rows.
    SetCheckBoxQuietly(m_model->ShownCheckState());
}

void WareTableView::onViewHeaderClicked(int index)
{
    if (!m_model || index <= kColumnCheck)
        return;
    // A second press on the sorted column turns the order round; another column takes over the
    // current one. Sorted ascending by 5, a press on 5 gives descending, and a press on 7 then
    // sorts 7 descending as well.
    if (index == m_sortColumn)
        m_ascending = !m_ascending;
    else
        m_sortColumn = index;
    m_model->SortByColumn(m_sortColumn, m_ascending);
    ShowSortIndicators();
    OnFilterChanged();
}

void WareTableView::onCheckBoxStateChange(int state)
{
    // A partial state counts as checked. Once the box has shown it, Qt lets the user's clicks pass
    // through it too.
    m_model->SetShownRowsChecked(state != Qt::Unchecked);
}

void WareTableView::OnModelReset()
{
    if (!FrozenHeader())
        return;
    // This clearing also emits ClickClearFilters, which leads through OnClickClearFilters to the
    // main header and a new filter pass.
    FrozenHeader()->OnLabelClicked();
    MainHeader()->OnLabelClicked();
}

void WareTableView::updateSectionWidth(int logicalIndex, int, int newSize)
{
    if (logicalIndex < kFrozenColumnCount && m_frozenView)
        m_frozenView->setColumnWidth(logicalIndex, newSize);
    UpdateFrozenGeometry();
}

void WareTableView::updateSectionHeight(int logicalIndex, int, int newSize)
{
    // Both parts scroll by pixels, so a row of another height in one of them would put all rows
    // below it out of line.
    if (m_frozenView)
        m_frozenView->setRowHeight(logicalIndex, newSize);
}

void WareTableView::onMenuChecked()
{
    if (m_model)
        m_model->SetRowsChecked(SelectedRows(), true, true);
}

void WareTableView::onMenuUnChecked()
{
    if (m_model)
        m_model->SetRowsChecked(SelectedRows(), false, true);
}

void WareTableView::reInitTableHeader(const QString &strSection, const QString &strField)
{
    // The section matches in any case, the field only exactly: "Ware" passes, "warecolumnorder"
    // does not.
    if (strSection.toLower() == QLatin1String("ware") && strField == QLatin1String("WareColumnOrder"))
        ApplyColumnInfo(false);
}

void WareTableView::OnFilterChanged()
{
    if (!m_model)
        return;
    utils::ZVLogStatisticsSingleton::Instance()->AddLogStatistics(kStatisticCategory, kStatisticTableFilter, 1);
    m_model->SetFilters(FilterTexts());
    // Filtering changes which rows are shown, and the box speaks for those alone, so its state is
    // taken after the new filters are in.
    SetCheckBoxQuietly(m_model->ShownCheckState());
}

void WareTableView::OnClickClearFilters()
{
    MainHeader()->OnLabelClicked();
    OnFilterChanged();
}

// Space checks or unchecks the selected rows together, after the first one.
// The key stops here: the check-box cell's own handling would toggle the
// current row a second time.
void WareTableView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space && m_model) {
        m_model->SetRowsChecked(SelectedRows(), false, false);
        event->accept();
        return;
    }
    AppendingTableView::keyPressEvent(event);
}

void WareTableView::resizeEvent(QResizeEvent *event)
{
    AppendingTableView::resizeEvent(event);
    UpdateFrozenGeometry();
}

void WareTableView::updateGeometries()
{
    // The base class goes first because it sets the row header's width and the viewport's margins,
    // from which the frozen part is placed. A light layout after an append comes through here too,
    // so the frozen part moves over when the row numbers gain a digit, as from 999 to 1000.
    AppendingTableView::updateGeometries();
    UpdateFrozenGeometry();
}

// The view's own save must not come back as a change to apply.
void WareTableView::hideEvent(QHideEvent *event)
{
    // Without a model InitHeader has not run, so there is no column layout worth saving.
    if (m_model) {
        ConnectSettings(false);
        SaveColumnInfo();
        ConnectSettings(true);
    }
    AppendingTableView::hideEvent(event);
}

void WareTableView::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    // An invalid index has column -1 and is dropped here.
    if (index.column() >= 0)
        AppendingTableView::scrollTo(index, hint);
}

// A cell reached to the left must not end up under the frozen part.
QModelIndex WareTableView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = AppendingTableView::moveCursor(cursorAction, modifiers);
    if (cursorAction == MoveLeft && current.column() > 0 && m_frozenView) {
        const int left = visualRect(current).x();
        // With the bar at 500, a cell at 120 and a frozen part 300 wide, the bar goes to 320 and
        // the cell lands at 300, just right of the frozen part. For a frozen column the sum falls
        // below zero and the scroll bar stops at its minimum.
        if (left < m_frozenView->width())
            horizontalScrollBar()->setValue(horizontalScrollBar()->value() + left - m_frozenView->width());
    }
    return current;
}

WareHeaderView *WareTableView::MainHeader() const
{
    // Null until InitHeader has replaced the table's default header, which is no WareHeaderView.
    return qobject_cast<WareHeaderView *>(horizontalHeader());
}

WareHeaderView *WareTableView::FrozenHeader() const
{
    return m_frozenView ? qobject_cast<WareHeaderView *>(m_frozenView->horizontalHeader()) : nullptr;
}

WareHeaderView *WareTableView::NewHeader(QTableView *view)
{
    auto *header = new WareHeaderView(Qt::Horizontal, view);
    // The view deletes the header it had, along with its connections, so signals of the horizontal
    // header are connected only after this.
    view->setHorizontalHeader(header);
    header->setFixedHeight(kHeaderHeight);
    header->setObjectName(QStringLiteral("ware_tableview_horheader"));
    connect(header, &WareHeaderView::FindEditTextChanged, this, &WareTableView::OnFilterChanged);
    return header;
}

void WareTableView::InitHeader()
{
    WareHeaderView *header = NewHeader(this);
    header->setToolTip(tr("可拖动"));
    // Has to come before CreateFrozenView, which copies the widths and hidden states set here.
    // With no frozen view and no resize connection yet, the resizing has nothing to mirror.
    ApplyColumnInfo(true);
    CreateFrozenView();
    // The sort column equals itself here, so the first order is descending.
    onViewHeaderClicked(m_sortColumn);
    setColumnHidden(kColumnCid, true);
    setColumnHidden(kColumnStock, m_merchantModel == 1);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    header->setStretchLastSection(false);
    // Qt sorts at once when this is switched on, by the indicator's column and order, so the
    // indicator has been set before.
    setSortingEnabled(true);
    viewport()->setMouseTracking(true);
    // Viewport and frozen view are siblings, and the frozen one has to lie on top to cover the
    // columns scrolling beneath it.
    viewport()->stackUnder(m_frozenView);
    // moveCursor adds pixels to the horizontal bar's value, and the linked vertical bars pass
    // values on unchanged, so both have to count in pixels.
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
}

void WareTableView::CreateFrozenView()
{
    m_frozenView = new AppendingTableView(this);
    WareHeaderView *header = NewHeader(m_frozenView);
    header->SetFrozen(true);
    connect(header, &WareHeaderView::ClickClearFilters, this, &WareTableView::OnClickClearFilters);
    m_frozenView->setMouseTracking(true);
    m_frozenView->viewport()->setMouseTracking(true);
    m_frozenView->setContextMenuPolicy(Qt::CustomContextMenu);
    m_frozenView->setFocusPolicy(Qt::NoFocus);
    m_frozenView->verticalHeader()->hide();
    // The part lies inside the table's frame: a frame of its own would put
    // its rows a pixel below the rest's and its viewport two pixels short.
    m_frozenView->setFrameShape(QFrame::NoFrame);
    // The user resizes these columns in the main header only; setColumnWidth still works on fixed
    // sections.
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setCursor(Qt::PointingHandCursor);
    header->viewport()->setCursor(Qt::PointingHandCursor);
    m_frozenView->setItemDelegate(new core::ui::NoFocusTableViewDelegate(m_frozenView));
    m_frozenView->setModel(model());
    // Both parts select through one selection model, so a row is selected in both.
    QItemSelectionModel *own = m_frozenView->selectionModel();
    m_frozenView->setSelectionModel(selectionModel());
    // A view does not delete the selection model it gives up. The one made by setModel is freed
    // here, after the exchange, when the view no longer uses it.
    delete own;
    SetUpFrozenColumns();
    // The bars are out of sight but keep their values, and ConnectFrozenView scrolls this part
    // through the vertical one.
    m_frozenView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozenView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozenView->show();
    m_frozenView->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_frozenView->setSelectionBehavior(QAbstractItemView::SelectRows);
    header->setStretchLastSection(false);
    m_frozenView->setSortingEnabled(true);
    UpdateFrozenGeometry();
}

// The frozen part shows the first four columns as the main part does.
void WareTableView::SetUpFrozenColumns()
{
    // The shared model gives the frozen view every column, so those from the fifth on have to be
    // hidden one by one.
    for (int column = 0; column < model()->columnCount(); ++column) {
        const bool frozen = column < kFrozenColumnCount;
        m_frozenView->setColumnHidden(column, !frozen || isColumnHidden(column));
        if (frozen && !isColumnHidden(column))
            m_frozenView->setColumnWidth(column, columnWidth(column));
    }
}

void WareTableView::CreateHeaderCheckBox()
{
    if (!m_frozenView)
        return;
    m_checkBox = new QCheckBox(FrozenHeader()->viewport());
    m_checkBox->setMouseTracking(true);
    m_checkBox->setGeometry(0, 0, kCheckBoxSize, kCheckBoxSize);
    m_checkBox->show();
}

void WareTableView::ConnectSignals()
{
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &WareTableView::updateSectionWidth);
    connect(verticalHeader(), &QHeaderView::sectionResized, this, &WareTableView::updateSectionHeight);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &WareTableView::onViewHeaderClicked);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &WareTableView::selectionChangedSignal);
    connect(m_checkBox, &QCheckBox::stateChanged, this, &WareTableView::onCheckBoxStateChange);
    connect(m_model, &WareTableViewModel::ModelCheckBoxStateChanged, this, &WareTableView::onModelCheckBoxStateChanged);
    ConnectFrozenView();
    ConnectSettings(true);
}

void WareTableView::ConnectFrozenView()
{
    // Linking the bars both ways does not loop, as setValue emits only on a change: 40 set in one
    // is passed to the other, comes back as 40 and ends there.
    connect(m_frozenView->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(), &QScrollBar::setValue);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, m_frozenView->verticalScrollBar(), &QScrollBar::setValue);
    // The frozen header covers the first four labels of the main one, so their presses arrive from
    // here.
    connect(FrozenHeader(), &QHeaderView::sectionClicked, this, &WareTableView::onViewHeaderClicked);
    connect(m_frozenView, &QWidget::customContextMenuRequested, this, &QWidget::customContextMenuRequested);
    connect(m_frozenView, &QAbstractItemView::doubleClicked, this, &QAbstractItemView::doubleClicked);
}

void WareTableView::ShowSortIndicators()
{
    const Qt::SortOrder order = m_ascending ? Qt::AscendingOrder : Qt::DescendingOrder;
    horizontalHeader()->setSortIndicator(m_sortColumn, order);
    if (m_frozenView)
        m_frozenView->horizontalHeader()->setSortIndicator(m_sortColumn, order);
}

void WareTableView::UpdateFrozenGeometry()
{
    if (!m_frozenView)
        return;
    SetUpFrozenColumns();
    int width = 0;
    for (int column = 0; column < kFrozenColumnCount; ++column) {
        if (!isColumnHidden(column))
            width += columnWidth(column);
    }
    // Widths of 30, 110 and 80 with the fourth column hidden make 220. With a row header of 40 and
    // a frame of 1 the part starts at 41, 1; over a viewport of 500 and a header of 62 it is 562
    // high.
    m_frozenView->setGeometry(verticalHeader()->width() + frameWidth(), frameWidth(), width,
                              viewport()->height() + horizontalHeader()->height());
}

void WareTableView::SetCheckBoxQuietly(int state)
{
    // The box is still missing when InitHeader runs the first sort and filter pass, which ends
    // here.
    if (!m_checkBox || m_checkBox->checkState() == state)
        return;
    // Unblocked, the change would reach onCheckBoxStateChange and check or uncheck all shown rows,
    // though it only reports their state.
    const QSignalBlocker blocker(m_checkBox);
    m_checkBox->setCheckState(Qt::CheckState(state));
}

QModelIndexList WareTableView::SelectedRows() const
{
    // One index per selected row, in column 0, so a row counts once however many cells it has.
    return selectionModel() ? selectionModel()->selectedRows(0) : QModelIndexList();
}

// Both headers' conditions, joined: a column filtered in both must match both.
QMultiMap<int, QString> WareTableView::FilterTexts() const
{
    QMultiMap<int, QString> texts;
    for (const WareHeaderView *header : {FrozenHeader(), MainHeader()}) {
        const QMap<int, QLineEdit *> edits = header ? header->FilterEdits() : QMap<int, QLineEdit *>();
        for (auto it = edits.cbegin(); it != edits.cend(); ++it) {
            // Text left in a hidden edit is no condition. Unlike isVisible, isHidden does not turn
            // with a hidden parent, so the filters hold while the whole table is out of sight.
            if (it.value() && !it.value()->isHidden() && !it.value()->text().isEmpty())
                texts.insert(it.key(), it.value()->text());
        }
    }
    return texts;
}

void WareTableView::ApplyColumnInfo(bool resizeAll)
{
    const QVector<_tagColumnInfo> layout = Config().GetWareColumnInfo();
    // Nothing stored yet: the default widths are worked out and saved.
    if (layout.isEmpty()) {
        ApplyDefaultColumnWidths();
        return;
    }
    const core::ui::StoredColumnLayout stored = StoredLayout();
    QHeaderView *header = horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        if (visual < layout.size()) {
            stored.ApplyRecord(visual, layout.at(visual), resizeAll);
        } else {
            // Sections beyond the stored records, such as 12 and 13 with twelve records for
            // fourteen sections, are hidden or shown by m_forcedHidden alone.
            const int column = header->logicalIndex(visual);
            header->setSectionHidden(column, m_forcedHidden.contains(column));
        }
        MainHeader()->LayoutFilterEdits();
    }
}

void WareTableView::ApplyDefaultColumnWidths()
{
    double available = AvailableWidth();
    // Taken before the check column is subtracted, so the shares refer to the whole width: of 1300
    // pixels, 100 per mille is 130 and 75 is 97.5, set as 97.
    const double unit = available / 1000;
    resizeColumnToContents(kColumnCheck);
    // The select-all box sits on this column's label.
    setColumnWidth(kColumnCheck, qMax(columnWidth(kColumnCheck), kCheckBoxSize));
    available -= columnWidth(kColumnCheck);
    for (const QPair<int, int> &column : kDefaultWidths) {
        const double width = qMax(unit * column.second, double(NarrowestWidth(column.first)));
        // A column that would use up the rest keeps the width it has, and a narrower one after it
        // may still fit. The shares add up to 775, so at 1300 pixels with a 30 pixel check column
        // the title gets about 262, unless minimum widths or hidden columns change the sum.
        if (!isColumnHidden(column.first) && available - width > 0) {
            setColumnWidth(column.first, int(width));
            available = int(available - width);
        }
    }
    setColumnWidth(kColumnTitle, qMax(int(available), NarrowestWidth(kColumnTitle)));
    SaveColumnInfo();
}

// A screen's share may be narrower than the column's label or fixed words.
int WareTableView::NarrowestWidth(int column) const
{
    const QStyle *look = style();
    const QString title = m_model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    // The label needs a margin on both sides and room for the sort mark: 60 pixels of text,
    // margins of 4 and a mark of 16 make 84.
    int narrowest = horizontalHeader()->fontMetrics().horizontalAdvance(title)
                    + 2 * look->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this)
                    + look->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, this);
    const QFontMetrics cell(m_model->CellFont(), viewport());
    // One pixel more than the style's focus margin on each side, and one over: a margin of 2 gives
    // 7, so a fixed text of 90 needs 97 and outweighs a label needing 84.
    const int cellMargins = 2 * (look->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 1;
    for (const QString &text : m_model->CellTexts().FixedTexts(column))
        narrowest = qMax(narrowest, cell.horizontalAdvance(text) + cellMargins);
    return narrowest;
}

double WareTableView::AvailableWidth() const
{
    // right() is the last pixel, hence the 1: a screen from 0 to 1919 is 1920 wide. With the view
    // at 100, a row header of 40 and a frame of 1, 1779 remain. The header's hint is used because
    // its real width is set only by a layout.
    return screen()->availableGeometry().right() + 1 - mapToGlobal(QPoint(0, 0)).x()
           - verticalHeader()->sizeHint().width() - frameWidth();
}

core::ui::StoredColumnLayout WareTableView::StoredLayout() const
{
    core::ui::StoredColumnLayout layout(horizontalHeader());
    // Hidden for this goods class only: the merchant's own choice stays.
    layout.SetForcedHidden(m_forcedHidden, true);
    return layout;
}

void WareTableView::SaveColumnInfo()
{
    const QVector<_tagColumnInfo> layout = StoredLayout().Read(Config().GetWareColumnInfo());
    // A failed save is only logged; the columns on screen stay as they are.
    if (!layout.isEmpty() && !Config().SetWareColumnInfo(layout))
        ZLOG_ERROR("trade", tr("保存商品列表的列设置失败！"));
}

void WareTableView::ConnectSettings(bool connected)
{
    // A unique connection keeps a repeated call from running reInitTableHeader twice for one
    // change.
    if (connected)
        connect(&Config(), &CUserConfig::signalSettingsChanged, this, &WareTableView::reInitTableHeader,
                Qt::UniqueConnection);
    else
        disconnect(&Config(), &CUserConfig::signalSettingsChanged, this, &WareTableView::reInitTableHeader);
}

} // namespace ware
} // namespace Zentrova
