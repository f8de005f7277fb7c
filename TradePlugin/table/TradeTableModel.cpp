/*
 * Holds the order table's rows and serves them to Qt's views. m_rows owns the listed rows in sort
 * order and m_shown points to those that pass the filters, in the same order; a row's shownRow is
 * its place there, or -1. New orders wait in m_pending until InsertPendingRows, ResetModel or
 * SetRows lists them, while m_byId finds listed and waiting rows alike. Changes to an order end in
 * RowChanged and tick changes in TicksChanged, which tell the views.
 */
#include "TradePlugin/table/TradeTableModel.h"

#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/core/UserInfo.h"
#include "TradePlugin/table/OrderRowLessThan.h"
#include "common/utils/HubnestHelp.h"

#include <QColor>

#include <algorithm>

namespace Zentrova {
namespace trade {

namespace {

// Noto Sans CJK stands in for the Windows font the list was drawn with.
const char kCellFontFamily[] = "Noto Sans CJK SC";
const int kCellFontPointSize = 9;
const int kStoreOrderRole = Qt::UserRole + 1;
const int kMaxPackages = 99;

bool IsFailedState(int state)
{
    return state == 2 || state == 4 || state == 13 || state == 14;
}

QVariant Alignment(int column)
{
    if (column == kColumnOrderId || column == kColumnGoods)
        return int(Qt::AlignVCenter);
    if (column == kColumnInvoice)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    return int(Qt::AlignCenter);
}

} // namespace

// The filter keeps a reference to m_texts, so filters compare against exactly the texts the cells
// show. The user type is read once here and fixed for those texts.
TradeTableModel::TradeTableModel(QObject *parent, const TableInfo &columns)
    : QAbstractItemModel(parent)
    , m_texts(UserInfo::Instance()->GetUserType(), utils::HubnestHelp::Instance()->GetLogisticsInfo(), columns)
    , m_filter(m_texts)
    , m_font(QLatin1String(kCellFontFamily), kCellFontPointSize)
    , m_titles(columns.GetColumnTitles())
{
}

TradeTableModel::~TradeTableModel() = default;

QModelIndex TradeTableModel::index(int row, int column, const QModelIndex &parent) const
{
    // An index carries only its position, no row pointer; ShownRow resolves it at each use. That
    // is why SortByColumn has to move the persistent indexes itself.
    return hasIndex(row, column, parent) ? createIndex(row, column) : QModelIndex();
}

QModelIndex TradeTableModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

int TradeTableModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : int(m_shown.size());
}

int TradeTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Columns().Count();
}

QVariant TradeTableModel::data(const QModelIndex &index, int role) const
{
    const TradeRow *row = index.isValid() ? ShownRow(index.row()) : nullptr;
    return row ? RowData(*row, index.column(), role) : QVariant();
}

bool TradeTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    TradeRow *row = index.isValid() ? ShownRow(index.row()) : nullptr;
    if (!row)
        return false;
    // The value passed is not read: each call flips the tick, so a repeated call undoes the one
    // before.
    if (role == Qt::CheckStateRole && index.column() == kColumnOrderId) {
        row->order.checked = !row->order.checked;
        TicksChanged({row});
        emit ModelCheckBoxStateChanged(row->order.checked ? Qt::Checked : Qt::Unchecked);
        return true;
    }
    if (role != Qt::EditRole)
        return false;
    if (index.column() == kColumnPackageNum)
        return SetPackageNumStored(*row, value);
    if (index.column() == kColumnGuaranteeAmount)
        return SetGuaranteeStored(*row, value);
    return false;
}

QVariant TradeTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_titles.value(section);
    // The section's own number, which SortByColumn reads back. A section out of range gives an
    // empty variant, which toInt() turns into 0.
    if (orientation == Qt::Horizontal && role == Qt::UserRole)
        return section >= 0 && section < Columns().Count() ? QVariant(section) : QVariant();
    return QAbstractItemModel::headerData(section, orientation, role);
}

Qt::ItemFlags TradeTableModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = QAbstractItemModel::flags(index);
    const TradeRow *row = index.isValid() ? ShownRow(index.row()) : nullptr;
    if (!row)
        return flags;
    if (index.column() == kColumnOrderId)
        flags |= Qt::ItemIsUserCheckable;
    // A QSA merchant's orders of a distribution centre leave with their own count.
    if (index.column() == kColumnPackageNum && m_packageNumEditable
        && (UserType() != 0 || row->order.cky2_name.isEmpty()))
        flags |= Qt::ItemIsEditable;
    if (index.column() == kColumnGuaranteeAmount && m_guaranteeEditable)
        flags |= Qt::ItemIsEditable;
    return flags;
}

// Hands all rows, listed and waiting, to the caller and leaves the model empty; the filter
// conditions stay. ModelReset goes out first, while listeners can still read the old rows. m_shown
// and m_byId must be cleared along with the lists, as their pointers would outlive the rows once
// the caller frees them.
TradeRowList TradeTableModel::TakeRows()
{
    emit ModelReset();
    beginResetModel();
    TradeRowList rows;
    rows.swap(m_rows);
    for (std::unique_ptr<TradeRow> &row : m_pending)
        rows.push_back(std::move(row));
    m_pending.clear();
    m_shown.clear();
    m_byId.clear();
    endResetModel();
    return rows;
}

// Adds loaded rows to what the model already holds. Orders that arrived while the list was being
// read win over the loaded copy with the same id, and they go behind the loaded ones: 1, 2, 3
// loaded while 2 was waiting gives 1, 3, 2. Of loaded rows that share an id, the first is kept.
void TradeTableModel::SetRows(TradeRowList rows)
{
    beginResetModel();
    FoldPending();
    TradeRowList listed;
    listed.swap(m_rows);
    m_rows.reserve(rows.size() + listed.size());
    for (std::unique_ptr<TradeRow> &row : rows) {
        if (m_byId.contains(row->order.order_id))
            continue;
        // Indexed before the move, which leaves row empty.
        Index(row.get());
        m_rows.push_back(std::move(row));
    }
    for (std::unique_ptr<TradeRow> &row : listed)
        m_rows.push_back(std::move(row));
    Show(Matching(false));
    endResetModel();
}

void TradeTableModel::SetOrders(const QList<ORDER_LIST_STRUCT> &orders)
{
    // SetRows keeps the rows it finds, so the old ones have to be taken out first; the result is
    // dropped, which frees them here.
    TakeRows();
    TradeRowList rows;
    rows.reserve(size_t(orders.size()));
    for (const ORDER_LIST_STRUCT &order : orders)
        rows.push_back(std::make_unique<TradeRow>(order));
    SetRows(std::move(rows));
}

// Lists the waiting rows and runs the filters over everything again; no order is lost, but rows
// that end up hidden lose their ticks.
void TradeTableModel::ResetModel()
{
    emit ModelReset();
    beginResetModel();
    FoldPending();
    Show(Matching(false));
    endResetModel();
}

// Lists the waiting rows at the end, whatever the current sort order. Views are told only of those
// that pass the filters; the others are listed silently and lose their tick.
void TradeTableModel::InsertPendingRows()
{
    if (m_pending.empty())
        return;
    std::vector<TradeRow *> shown;
    for (std::unique_ptr<TradeRow> &row : m_pending) {
        if (m_filter.Matches(*row))
            shown.push_back(row.get());
        else
            row->order.checked = false;
        // Moving the unique_ptr leaves the row where it is in memory, so the pointers in shown
        // stay valid.
        m_rows.push_back(std::move(row));
    }
    m_pending.clear();
    // beginInsertRows needs at least one row: its last row may not lie before its first.
    if (shown.empty())
        return;
    // With 10 rows shown and 2 to add, rows 10 to 11 are announced.
    const int first = int(m_shown.size());
    beginInsertRows(QModelIndex(), first, first + int(shown.size()) - 1);
    for (TradeRow *row : shown) {
        row->shownRow = int(m_shown.size());
        m_shown.push_back(row);
    }
    endInsertRows();
}

// A new order only waits in m_pending, so many can arrive before the views are told once. A known
// order is overwritten, except for what the table knows better than the update.
void TradeTableModel::AddOrUpdateOrder(const ORDER_LIST_STRUCT &order)
{
    TradeRow *row = Find(order.order_id);
    if (!row) {
        m_pending.push_back(std::make_unique<TradeRow>(order));
        Index(m_pending.back().get());
        return;
    }
    // A full copy, as SetOrder overwrites the row that the merge below still reads from.
    const ORDER_LIST_STRUCT old = row->order;
    row->SetOrder(order);
    ORDER_LIST_STRUCT &changed = row->order;
    // Print marks and the tick can only be gained here: an update without them does not take them
    // back.
    changed.print_state = changed.print_state || old.print_state;
    changed.awb_print_state = changed.awb_print_state || old.awb_print_state;
    changed.checked = changed.checked || old.checked;
    // An update with -1 brings no logistics company, so the old company and its waybill number are
    // kept, as a pair.
    if (changed.logisticsid == -1) {
        changed.logisticsid = old.logisticsid;
        changed.awb_no = old.awb_no;
    }
    // The guarantee values are kept from the row whatever the update says.
    changed.guaranteeValue = old.guaranteeValue;
    changed.guaranteeValueAmount = old.guaranteeValueAmount;
    RowChanged(*row);
}

// Views never saw a waiting row: it goes without a notice.
void TradeTableModel::RemoveOrder(qint64 orderId)
{
    TradeRow *row = Find(orderId);
    if (!row)
        return;
    // Must come before TakeOut, which frees the row whose order id is read here.
    Unindex(row);
    if (row->shownRow < 0) {
        TakeOut(row);
        return;
    }
    const int shownRow = row->shownRow;
    beginRemoveRows(QModelIndex(), shownRow, shownRow);
    m_shown.erase(m_shown.begin() + shownRow);
    // The rows behind the gap move up by one, so that shownRow matches the place in m_shown again:
    // with row 2 of 5 removed, 3 and 4 become 2 and 3.
    for (int i = shownRow; i < int(m_shown.size()); ++i)
        m_shown[size_t(i)]->shownRow = i;
    TakeOut(row);
    endRemoveRows();
}

void TradeTableModel::RemoveOrdersAt(const QModelIndexList &rows, QList<qint64> &ids)
{
    if (m_shown.empty() || rows.isEmpty())
        return;
    ids.clear();
    // All ids are collected before the first removal, since each removal shifts the rows the
    // indexes point at. An id listed twice does no harm: the second RemoveOrder finds nothing.
    GetOrderIdsAt(ids, rows);
    for (qint64 id : qAsConst(ids))
        RemoveOrder(id);
}

bool TradeTableModel::ContainsOrder(qint64 orderId) const
{
    return m_byId.contains(orderId);
}

// -1 stands for an unknown order as well as for one that is hidden or waiting.
int TradeTableModel::RowOfOrder(qint64 orderId) const
{
    const TradeRow *row = Find(orderId);
    return row ? row->shownRow : -1;
}

ORDER_LIST_STRUCT TradeTableModel::GetOrderAt(int row) const
{
    const TradeRow *shown = ShownRow(row);
    return shown ? shown->order : ORDER_LIST_STRUCT();
}

// Gives one order per index, so a caller passes one index per row or gets repeats. With nothing
// shown or no indexes, out keeps its old content.
void TradeTableModel::GetOrdersAt(QList<ORDER_LIST_STRUCT> &out, const QModelIndexList &rows) const
{
    if (m_shown.empty() || rows.isEmpty())
        return;
    out.clear();
    for (const QModelIndex &index : rows) {
        if (const TradeRow *row = ShownRow(index.row()))
            out << row->order;
    }
}

void TradeTableModel::GetOrderIdsAt(QList<qint64> &out, const QModelIndexList &rows) const
{
    if (m_shown.empty() || rows.isEmpty())
        return;
    out.clear();
    for (const QModelIndex &index : rows) {
        if (const TradeRow *row = ShownRow(index.row()))
            out << row->order.order_id;
    }
}

// Walks the listed rows in sort order; waiting ones are left out. With no rows listed out is left
// as it was, but with rows and no ticks it comes back empty.
void TradeTableModel::GetCheckedOrders(QList<ORDER_LIST_STRUCT> &out) const
{
    if (m_rows.empty())
        return;
    out.clear();
    for (const std::unique_ptr<TradeRow> &row : m_rows) {
        if (row->order.checked)
            out << row->order;
    }
}

void TradeTableModel::GetCheckedOrderIds(QList<qint64> &out) const
{
    if (m_rows.empty())
        return;
    out.clear();
    for (const std::unique_ptr<TradeRow> &row : m_rows) {
        if (row->order.checked)
            out << row->order.order_id;
    }
}

bool TradeTableModel::IsAllChecked() const
{
    // Hidden rows count too, unlike in ShownCheckState. The empty test is needed because all_of is
    // true for an empty list.
    return !m_rows.empty() && std::all_of(m_rows.cbegin(), m_rows.cend(), [](const std::unique_ptr<TradeRow> &row) {
        return row->order.checked;
    });
}

bool TradeTableModel::HasPrintedInvoice(const QList<ORDER_LIST_STRUCT> &orders)
{
    return std::any_of(orders.cbegin(), orders.cend(), [](const ORDER_LIST_STRUCT &order) {
        return order.print_state;
    });
}

void TradeTableModel::SetRowsChecked(const QModelIndexList &rows, bool checked)
{
    std::vector<TradeRow *> changed;
    for (const QModelIndex &index : rows) {
        if (TradeRow *row = ShownRow(index.row())) {
            row->order.checked = checked;
            changed.push_back(row);
        }
    }
    TicksChanged(changed);
}

// The first row decides for all: if it is unticked, every given row gets ticked, even where others
// already were. Without a usable first row the result is Unchecked.
int TradeTableModel::ToggleRowsChecked(const QModelIndexList &rows)
{
    const TradeRow *first = rows.isEmpty() ? nullptr : ShownRow(rows.first().row());
    const bool checked = first && !first->order.checked;
    SetRowsChecked(rows, checked);
    return checked ? Qt::Checked : Qt::Unchecked;
}

// Changes the shown row only; an edit in the cell goes through SetPackageNumStored, which writes
// the database as well.
bool TradeTableModel::SetPackageNum(int row, int count)
{
    TradeRow *shown = ShownRow(row);
    if (!shown)
        return false;
    shown->order.package_num = count;
    RowChanged(*shown, kColumnPackageNum, kColumnPackageNum);
    return true;
}

void TradeTableModel::SetOrderState(qint64 orderId, int state)
{
    ChangeOrder(orderId, [state](ORDER_LIST_STRUCT &order) { order.order_state = qint16(state); });
}

void TradeTableModel::SetInvoicePrinted(qint64 orderId)
{
    ChangeOrder(orderId, [](ORDER_LIST_STRUCT &order) { order.print_state = true; });
}

void TradeTableModel::SetAwbPrinted(const QList<qint64> &orderIds)
{
    for (qint64 id : orderIds)
        ChangeOrder(id, [](ORDER_LIST_STRUCT &order) { order.awb_print_state = true; });
}

void TradeTableModel::SetWaybill(qint64 orderId, int logisticsId, const QString &waybill)
{
    ChangeOrder(orderId, [&](ORDER_LIST_STRUCT &order) {
        order.logisticsid = logisticsId;
        order.awb_no = waybill;
    });
}

void TradeTableModel::SetSellerRemark(qint64 orderId, const QString &remark)
{
    ChangeOrder(orderId, [&](ORDER_LIST_STRUCT &order) { order.seller_remark = remark; });
}

void TradeTableModel::SetErrorMessage(qint64 orderId, const QString &text)
{
    ChangeOrder(orderId, [&](ORDER_LIST_STRUCT &order) { order.error_text = text; });
}

// The shown rows keep their place among themselves in the new order, and
// selections follow their rows.
void TradeTableModel::SortByColumn(int section, bool ascending)
{
    const int column = headerData(section, Qt::Horizontal, Qt::UserRole).toInt();
    const OrderRowLessThan lessThan(Columns().Column(column), ascending);
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    // Remembers which row each persistent index stands for, as the positions are about to change.
    std::vector<TradeRow *> rowsBefore;
    for (const QModelIndex &index : before)
        rowsBefore.push_back(ShownRow(index.row()));
    // Only the owning pointers are reordered; the rows stay in place in memory, so m_byId and
    // rowsBefore remain valid.
    std::sort(m_rows.begin(), m_rows.end(), [&lessThan](const std::unique_ptr<TradeRow> &a,
                                                        const std::unique_ptr<TradeRow> &b) {
        return lessThan(a->order, b->order);
    });
    m_shown.clear();
    for (const std::unique_ptr<TradeRow> &row : m_rows) {
        // Until Renumber runs, shownRow is the old position and serves only to tell shown from
        // hidden.
        if (row->shownRow >= 0)
            m_shown.push_back(row.get());
    }
    Renumber();
    // If A at 0 and C at 1 swap places, an index on A moves from 0 to 1.
    QModelIndexList after;
    for (int i = 0; i < before.size(); ++i)
        after << createIndex(rowsBefore[size_t(i)]->shownRow, before.at(i).column());
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void TradeTableModel::SetFilters(const QMap<int, QString> &texts)
{
    const bool narrows = m_filter.SetTexts(texts);
    // Going from "12" to "123" in a column, only the rows already shown need testing.
    std::vector<TradeRow *> shown = Matching(narrows);
    // Both lists follow the order of m_rows, so equal lists mean an unchanged view, and the reset,
    // which would cost the views their selection, is spared.
    if (shown == m_shown)
        return;
    beginResetModel();
    Show(std::move(shown));
    endResetModel();
}

// Two states only: a partly ticked or empty table counts as Unchecked.
int TradeTableModel::ShownCheckState() const
{
    const bool all = !m_shown.empty() && std::all_of(m_shown.cbegin(), m_shown.cend(), [](const TradeRow *row) {
        return row->order.checked;
    });
    return all ? Qt::Checked : Qt::Unchecked;
}

bool TradeTableModel::HasVisibleCheckedRow() const
{
    return std::any_of(m_shown.cbegin(), m_shown.cend(), [](const TradeRow *row) { return row->order.checked; });
}

void TradeTableModel::SetShownRowsChecked(bool checked)
{
    // Hidden rows are unticked even when checked is true, so that a later action on ticked orders
    // does not reach orders the user cannot see.
    for (const std::unique_ptr<TradeRow> &row : m_rows)
        row->order.checked = checked && row->shownRow >= 0;
    TicksChanged(m_shown);
}

TradeRow *TradeTableModel::ShownRow(int row) const
{
    return row >= 0 && row < int(m_shown.size()) ? m_shown[size_t(row)] : nullptr;
}

TradeRow *TradeTableModel::Find(qint64 orderId) const
{
    // Null for an unknown id.
    return m_byId.value(orderId);
}

QVariant TradeTableModel::RowData(const TradeRow &row, int column, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return m_texts.Value(row.order, column);
    case Qt::ToolTipRole: return m_texts.Text(row.order, column);
    case Qt::FontRole: return m_font;
    case Qt::TextAlignmentRole: return Alignment(column);
    case Qt::BackgroundRole: return Background(row);
    case Qt::ForegroundRole: return Foreground(row.order, column);
    case Qt::CheckStateRole:
        // An empty variant in the other columns keeps views from drawing a check box there.
        return column == kColumnOrderId ? QVariant(row.order.checked ? Qt::Checked : Qt::Unchecked) : QVariant();
    case kStoreOrderRole: return column == kColumnOrderId ? QVariant(row.order.store_order) : QVariant();
    default: return QVariant();
    }
}

// The first rule that fits wins: a failed order with an error text is pale yellow, not pink. The
// stripes go by the shown position, so they alternate whatever the filters hide.
QVariant TradeTableModel::Background(const TradeRow &row) const
{
    const ORDER_LIST_STRUCT &order = row.order;
    if (UserType() == 0 && !order.cky2_name.trimmed().isEmpty())
        return QColor(178, 178, 178);
    if (IsFailedState(order.order_state))
        return QColor(255, 255, 210);
    if (!order.error_text.isEmpty())
        return QColor(QStringLiteral("mistyrose"));
    return row.shownRow % 2 ? QColor(246, 246, 246) : QColor(255, 255, 255);
}

QVariant TradeTableModel::Foreground(const ORDER_LIST_STRUCT &order, int column) const
{
    const bool red = (column == kColumnSlip && !order.print_state) || (column == kColumnWaybill && !order.awb_print_state)
                     || (column == kColumnCustomerType && order.userSign_type == 1);
    return red ? QVariant(QColor(255, 0, 0)) : QVariant();
}

// Takes 1 to 99. Text that is no number becomes 0 in toInt() and is refused with it; an unchanged
// count is refused without touching the database.
bool TradeTableModel::SetPackageNumStored(TradeRow &row, const QVariant &value)
{
    const int count = value.toInt();
    if (count < 1 || count > kMaxPackages || count == row.order.package_num)
        return false;
    // The database comes first: if the write fails, the cell goes on showing the old count.
    if (!database::TradeDatabaseMgr::Instance()->GetTradeDb()->SetPackageNum(row.order.order_id, count))
        return false;
    row.order.package_num = count;
    RowChanged(row, kColumnPackageNum, kColumnPackageNum);
    return true;
}

bool TradeTableModel::SetGuaranteeStored(TradeRow &row, const QVariant &value)
{
    const float amount = value.toFloat();
    // Written as a negation so that NaN, for which every comparison is false, is refused along
    // with zero and negative amounts.
    if (!(amount > 0) || amount == row.order.guaranteeValueAmount)
        return false;
    if (!database::TradeDatabaseMgr::Instance()->GetTradeDb()->SetGuaranteeAmount(amount, row.order.order_id))
        return false;
    row.order.guaranteeValueAmount = amount;
    RowChanged(row, kColumnGuaranteeAmount, kColumnGuaranteeAmount);
    return true;
}

void TradeTableModel::ChangeOrder(qint64 orderId, const std::function<void(ORDER_LIST_STRUCT &)> &change)
{
    if (TradeRow *row = Find(orderId)) {
        change(row->order);
        RowChanged(*row);
    }
}

// Every change to a shown text has to come through here, or filters would go on matching the old
// lower-cased text. A negative lastColumn means up to the table's last column. The filters are not
// run again: the row stays shown or hidden as it was.
void TradeTableModel::RowChanged(TradeRow &row, int firstColumn, int lastColumn)
{
    row.lowered.clear();
    if (row.shownRow >= 0)
        emit dataChanged(createIndex(row.shownRow, firstColumn),
                         createIndex(row.shownRow, lastColumn < 0 ? Columns().Count() - 1 : lastColumn));
}

// Sends one signal for the whole span: ticks changed in rows 7, 3 and 5 announce 3 to 7. The rows
// given must be shown ones, since -1 would spoil the span; an empty list leaves first above last
// and sends nothing.
void TradeTableModel::TicksChanged(const std::vector<TradeRow *> &rows)
{
    int first = int(m_shown.size());
    int last = -1;
    for (const TradeRow *row : rows) {
        first = qMin(first, row->shownRow);
        last = qMax(last, row->shownRow);
    }
    if (first <= last)
        emit dataChanged(createIndex(first, kColumnOrderId), createIndex(last, kColumnOrderId), {Qt::CheckStateRole});
}

// An insert would replace another row of the same id, so callers look the id up first. The order
// id must not change while the row is indexed.
void TradeTableModel::Index(TradeRow *row)
{
    m_byId.insert(row->order.order_id, row);
}

void TradeTableModel::Unindex(const TradeRow *row)
{
    m_byId.remove(row->order.order_id);
}

// onlyShown is right only when the new conditions narrow the old ones; otherwise a hidden row that
// now passes would be missed.
std::vector<TradeRow *> TradeTableModel::Matching(bool onlyShown) const
{
    std::vector<TradeRow *> rows;
    if (onlyShown) {
        std::copy_if(m_shown.cbegin(), m_shown.cend(), std::back_inserter(rows),
                     [this](TradeRow *row) { return m_filter.Matches(*row); });
        return rows;
    }
    rows.reserve(m_rows.size());
    for (const std::unique_ptr<TradeRow> &row : m_rows) {
        if (m_filter.Matches(*row))
            rows.push_back(row.get());
    }
    return rows;
}

// Must run between beginResetModel and endResetModel, as it replaces the shown rows wholesale. All
// rows are marked hidden before the shown ones are numbered, so whatever is still -1 afterwards is
// hidden and loses its tick.
void TradeTableModel::Show(std::vector<TradeRow *> shown)
{
    for (const std::unique_ptr<TradeRow> &row : m_rows)
        row->shownRow = -1;
    m_shown = std::move(shown);
    Renumber();
    for (const std::unique_ptr<TradeRow> &row : m_rows) {
        if (row->shownRow < 0)
            row->order.checked = false;
    }
}

void TradeTableModel::Renumber()
{
    for (size_t i = 0; i < m_shown.size(); ++i)
        m_shown[i]->shownRow = int(i);
}

// The added rows still count as hidden, so Show has to follow.
void TradeTableModel::FoldPending()
{
    for (std::unique_ptr<TradeRow> &row : m_pending)
        m_rows.push_back(std::move(row));
    m_pending.clear();
}

// Erasing destroys the row, so the caller's pointer is dead afterwards; m_byId and m_shown must
// have let go of it before.
void TradeTableModel::TakeOut(const TradeRow *row)
{
    for (TradeRowList *rows : {&m_rows, &m_pending}) {
        auto found = std::find_if(rows->begin(), rows->end(),
                                  [row](const std::unique_ptr<TradeRow> &item) { return item.get() == row; });
        if (found != rows->end()) {
            rows->erase(found);
            return;
        }
    }
}

} // namespace trade
} // namespace Zentrova
