/*
 * Serves a filtered view of an owned list of rows. m_rows, m_waitingTop and m_waitingEnd own the
 * rows, while m_shown and m_index point into them, so a row must leave both before it is freed.
 * Filtering and sorting build a new list of pointers with MatchingRows and hand it to ShowRows,
 * within a model reset where the views must read again; single additions wait until they are
 * inserted in blocks. During a load, marks set by AddOrReplaceWare and RemoveWare let
 * AppendLoadedRows leave out stale items. A change to m_shown must also clear m_shownRowOfValid,
 * or row lookups answer from the old list.
 */
#include "WarePlugin/table/WareTableViewModel.h"

#include "WarePlugin/table/TableInfo.h"
#include "WarePlugin/table/WareLessThan.h"
#include "common/utils/ZLog.h"

#include <QColor>

#include <algorithm>

namespace Zentrova {
namespace ware {

namespace {

// Noto Sans CJK stands in for the Windows font the table was drawn with.
const char kCellFontFamily[] = "Noto Sans CJK SC";
const int kCellFontPointSize = 9;

// The row must be in the list, because the iterator found is erased without a test for the end.
template <typename List>
void EraseRow(List &rows, const WareRow *row)
{
    rows.erase(std::find_if(rows.begin(), rows.end(), [row](const auto &item) { return &*item == row; }));
}

} // namespace

// The filter keeps a reference to m_texts, so m_texts must stay declared ahead of m_filter:
// members are built in that order and destroyed in reverse.
WareTableViewModel::WareTableViewModel(QObject *parent)
    : QAbstractItemModel(parent)
    , m_font(QLatin1String(kCellFontFamily), kCellFontPointSize)
    , m_titles(TableInfo::Instance()->GetColumnTitles())
    , m_filter(m_texts)
{
}

WareTableViewModel::~WareTableViewModel() = default;

QModelIndex WareTableViewModel::index(int row, int column, const QModelIndex &parent) const
{
    return hasIndex(row, column, parent) ? createIndex(row, column) : QModelIndex();
}

QModelIndex WareTableViewModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

int WareTableViewModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_shown.size());
}

int WareTableViewModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kWareColumnCount;
}

QVariant WareTableViewModel::data(const QModelIndex &index, int role) const
{
    const WareRow *row = index.isValid() ? ShownRow(index.row()) : nullptr;
    if (!row)
        return QVariant();
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return m_texts.Value(row->ware, column);
    case Qt::ToolTipRole:
        return m_texts.Text(row->ware, column);
    case Qt::FontRole:
        return m_font;
    case Qt::TextAlignmentRole:
        return column == kColumnTitle ? QVariant() : QVariant(int(Qt::AlignHCenter | Qt::AlignVCenter));
    case Qt::BackgroundRole:
        return index.row() % 2 == 0 ? QColor(246, 246, 246) : QColor(255, 255, 255);
    case Qt::CheckStateRole:
        if (column != kColumnCheck)
            return QVariant();
        return row->ware.checked ? Qt::Checked : Qt::Unchecked;
    default:
        return QVariant();
    }
}

bool WareTableViewModel::setData(const QModelIndex &index, const QVariant &, int role)
{
    WareRow *row = index.isValid() ? ShownRow(index.row()) : nullptr;
    if (!row || role != Qt::CheckStateRole || index.column() != kColumnCheck)
        return false;
    row->ware.checked = !row->ware.checked;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    emit ModelCheckBoxStateChanged(row->ware.checked ? Qt::Checked : Qt::Unchecked);
    return true;
}

QVariant WareTableViewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && m_titles.contains(section)) {
        if (role == Qt::DisplayRole)
            return m_titles.value(section);
        // The sort methods read this back with toInt, so a column without a title falls through to
        // the base class and is compared as column 0.
        if (role == Qt::UserRole)
            return section;
    }
    return QAbstractItemModel::headerData(section, orientation, role);
}

Qt::ItemFlags WareTableViewModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = QAbstractItemModel::flags(index);
    if (index.isValid() && index.column() == kColumnCheck)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

void WareTableViewModel::SetWares(QList<WARE_LIST_STRUCT> wares)
{
    beginResetModel();
    DropRows();
    m_rows.reserve(size_t(wares.size()));
    for (const WARE_LIST_STRUCT &ware : qAsConst(wares)) {
        m_rows.emplace_back(new WareRow(ware));
        m_filter.Prepare(*m_rows.back());
        m_index.Add(m_rows.back().get());
    }
    wares.clear();
    ShowRows(MatchingRows(false));
    endResetModel();
}

WareTableViewModel::DroppedRows WareTableViewModel::BeginLoad()
{
    beginResetModel();
    DroppedRows dropped;
    // Rows and index are swapped out first, so DropRows finds them empty and frees the waiting
    // rows alone. The index handed over may still point to those waiting rows: it is there to be
    // freed, not searched.
    dropped.rows.swap(m_rows);
    std::swap(dropped.index, m_index);
    DropRows();
    endResetModel();
    // Clears the marks of an earlier load, and must come before m_loading is set because it resets
    // that too.
    EndLoad();
    m_loading = true;
    return dropped;
}

void WareTableViewModel::AppendLoadedRows(RowList &rows, WareRowIndex &index)
{
    // Without an addition or removal since the load began the rows are taken unchecked, which
    // spares two index searches for each of them.
    const bool screened = m_addedWhileLoading || !m_removedWhileLoading.empty();
    std::vector<WareRow *> taken;
    taken.reserve(rows.size());
    for (std::unique_ptr<WareRow> &row : rows) {
        if (screened && IsNewerHere(row->ware))
            continue;
        taken.push_back(row.get());
        m_rows.push_back(std::move(row));
    }
    // A block that lost rows is indexed here, without them.
    if (taken.size() == rows.size())
        m_index.Join(std::move(index));
    else
        for (WareRow *row : taken)
            m_index.Add(row);
    std::vector<WareRow *> shown;
    for (WareRow *row : taken) {
        row->shown = m_filter.IsEmpty() || m_filter.Matches(*row);
        if (row->shown)
            shown.push_back(row);
    }
    if (shown.empty())
        return;
    // With 200 rows shown and 50 new ones passing, rows 200 to 249 are announced. An empty range
    // can't be, hence the return above.
    const int first = rowCount();
    beginInsertRows(QModelIndex(), first, first + int(shown.size()) - 1);
    m_shown.insert(m_shown.end(), shown.begin(), shown.end());
    m_shownRowOfValid = false;
    endInsertRows();
    // A ticked select-all box no longer tells the truth.
    emit ModelCheckBoxStateChanged(Qt::Unchecked);
}

void WareTableViewModel::EndLoad()
{
    m_loading = false;
    m_addedWhileLoading = false;
    m_removedIndex.Clear();
    m_removedWhileLoading.clear();
}

void WareTableViewModel::EnsureSorted(int column, bool ascending)
{
    const WareLessThan lessThan(headerData(column, Qt::Horizontal, Qt::UserRole).toInt(), ascending);
    // A list in order already is spared the model reset of SortByColumn, which would cost the
    // views their selection.
    const bool sorted = std::is_sorted(m_rows.begin(), m_rows.end(),
                                       [&lessThan](const std::unique_ptr<WareRow> &a, const std::unique_ptr<WareRow> &b) {
                                           return lessThan(a->ware, b->ware);
                                       });
    if (!sorted)
        SortByColumn(column, ascending);
}

int WareTableViewModel::AddOrReplaceWare(const WARE_LIST_STRUCT &ware, int mode)
{
    // Waiting rows are in the index too, so adding the same item twice before a flush replaces the
    // waiting row.
    if (WareRow *found = FindTopmost(ware)) {
        ReplaceRow(found, ware);
        const int shown = ShownRowOf(found);
        return shown >= 0 ? shown : WaitingRowOf(found);
    }
    m_addedWhileLoading = m_addedWhileLoading || m_loading;
    RowList &waiting = mode == 1 ? m_waitingEnd : m_waitingTop;
    waiting.emplace_back(new WareRow(ware));
    m_filter.Prepare(*waiting.back());
    m_index.Add(waiting.back().get());
    return WaitingRowOf(waiting.back().get());
}

bool WareTableViewModel::ReplaceWare(const WARE_LIST_STRUCT &ware)
{
    WareRow *found = FindTopmost(ware);
    if (found)
        ReplaceRow(found, ware);
    return found;
}

void WareTableViewModel::FlushInsertedRows()
{
    InsertWaitingAtTop();
    InsertWaitingAtEnd();
}

void WareTableViewModel::RemoveWare(qint64 wareId, const QString &clientId)
{
    WARE_LIST_STRUCT probe;
    probe.ware_id = wareId;
    probe.client_id = clientId;
    // Noted even when the item is not listed yet, as a later block may still bring it.
    if (m_loading) {
        m_removedWhileLoading.emplace_back(new WareRow(probe));
        m_removedIndex.Add(m_removedWhileLoading.back().get());
    }
    WareRow *found = FindTopmost(probe);
    if (!found)
        return;
    // Must precede the freeing below, or the index would keep a pointer to a dead row.
    m_index.Remove(found);
    if (!TakeWaitingRow(found))
        TakeListedRow(found);
}

void WareTableViewModel::Refresh()
{
    beginResetModel();
    // Waiting rows join before the filter pass, so unlike flushed rows they show only if they
    // pass.
    FoldWaitingRows();
    ShowRows(MatchingRows(false));
    endResetModel();
    emit ModelReset();
}

void WareTableViewModel::Clear()
{
    beginResetModel();
    DropRows();
    endResetModel();
    emit ModelReset();
}

void WareTableViewModel::SortByColumn(int column, bool ascending)
{
    const WareLessThan lessThan(headerData(column, Qt::Horizontal, Qt::UserRole).toInt(), ascending);
    beginResetModel();
    // Hidden rows are sorted along, so that they reappear in the right place when a filter is
    // lifted. Waiting rows are left out, and rows that compare equal may change places, since
    // std::sort is not stable.
    std::sort(m_rows.begin(), m_rows.end(), [&lessThan](const std::unique_ptr<WareRow> &a,
                                                        const std::unique_ptr<WareRow> &b) {
        return lessThan(a->ware, b->ware);
    });
    ShowRows(MatchingRows(false));
    endResetModel();
}

QString WareTableViewModel::GetClientId(int row) const
{
    const WareRow *found = ShownRow(row);
    return found ? found->ware.client_id : QString();
}

bool WareTableViewModel::SetUploadStatus(const QString &clientId, int status)
{
    for (WareRow *row : AllRows()) {
        if (row->ware.client_id != clientId)
            continue;
        row->ware.upload_status = status;
        // Only this cell's lower-cased text is out of date. The row is not filtered again here and
        // stays shown or hidden until the next pass.
        row->lowered.reset(kColumnUploadStatus);
        const int shown = ShownRowOf(row);
        if (shown >= 0)
            emit dataChanged(index(shown, kColumnUploadStatus), index(shown, kColumnUploadStatus));
        return true;
    }
    return false;
}

void WareTableViewModel::SetFilters(const QMultiMap<int, QString> &texts)
{
    // SetTexts must stand first: it stores the new conditions, and the && would skip it after a
    // false left side. Going from "ab" to "abc" then tests the shown rows alone, unless unfiltered
    // rows were announced.
    const bool narrows = m_filter.SetTexts(texts) && !m_unfilteredShown;
    std::vector<WareRow *> shown = MatchingRows(narrows);
    // The same rows in the same order need no reset, so the views keep their selection. ShowRows
    // still runs to clear m_unfilteredShown and to uncheck hidden rows that setAllCheckState
    // ticked.
    if (shown == m_shown) {
        ShowRows(std::move(shown));
        return;
    }
    beginResetModel();
    ShowRows(std::move(shown));
    endResetModel();
}

int WareTableViewModel::ShownCheckState() const
{
    const bool all = std::all_of(m_shown.begin(), m_shown.end(), [](const WareRow *row) { return row->ware.checked; });
    return !m_shown.empty() && all ? Qt::Checked : Qt::Unchecked;
}

void WareTableViewModel::SetShownRowsChecked(bool checked)
{
    for (const std::unique_ptr<WareRow> &row : m_rows)
        row->ware.checked = checked && row->shown;
    CheckBoxesChanged(0, rowCount() - 1);
}

void WareTableViewModel::SetRowsChecked(const QModelIndexList &rows, bool checked, bool useValue)
{
    if (rows.isEmpty() || !ShownRow(rows.first().row()))
        return;
    const bool value = useValue ? checked : !ShownRow(rows.first().row())->ware.checked;
    int first = rowCount();
    int last = -1;
    // Rows 7, 3 and 5 give one notice for 3 to 7, which covers the unlisted rows between them too.
    for (const QModelIndex &index : rows) {
        if (WareRow *row = ShownRow(index.row())) {
            row->ware.checked = value;
            first = qMin(first, index.row());
            last = qMax(last, index.row());
        }
    }
    CheckBoxesChanged(first, last);
}

void WareTableViewModel::GetCheckedWares(QList<WARE_LIST_STRUCT> &out) const
{
    out.clear();
    for (const WareRow *row : m_shown) {
        if (row->ware.checked)
            out << row->ware;
    }
}

void WareTableViewModel::GetWares(QList<WARE_LIST_STRUCT> &out, const QModelIndexList &rows) const
{
    out.clear();
    // Works by index, not by row: two cells of one row in the list give its item twice.
    for (const QModelIndex &index : rows) {
        if (const WareRow *row = ShownRow(index.row()))
            out << row->ware;
    }
}

void WareTableViewModel::GetWareIds(QList<qint64> &out, const QModelIndexList &rows) const
{
    out.clear();
    for (const QModelIndex &index : rows) {
        const WareRow *row = ShownRow(index.row());
        if (!row)
            continue;
        // An item without a positive number is logged and skipped, so out may be shorter than rows
        // and positions in the two need not agree.
        if (row->ware.ware_id > 0)
            out << row->ware.ware_id;
        else
            ZLOG_DEBUG("contol", tr("Ware Id 为0！"));
    }
}

void WareTableViewModel::GetClientIds(QStringList &out, const QModelIndexList &rows) const
{
    out.clear();
    for (const QModelIndex &index : rows) {
        const WareRow *row = ShownRow(index.row());
        if (!row)
            continue;
        if (!row->ware.client_id.isEmpty())
            out << row->ware.client_id;
        else
            ZLOG_DEBUG("contol", tr("ClientId 为空！"));
    }
}

void WareTableViewModel::GetWareKeys(QList<WareKey> &out, const QModelIndexList &rows) const
{
    out.clear();
    for (const QModelIndex &index : rows) {
        if (const WareRow *row = ShownRow(index.row()))
            out << WareKey{row->ware.client_id, row->ware.ware_id};
    }
}

void WareTableViewModel::setAllCheckState(int state)
{
    // Unlike SetShownRowsChecked this reaches hidden and waiting rows; a partially checked state
    // unchecks them.
    for (WareRow *row : AllRows())
        row->ware.checked = state == Qt::Checked;
    CheckBoxesChanged(0, rowCount() - 1);
}

WareRow *WareTableViewModel::ShownRow(int row) const
{
    // The callers pass unchecked row numbers and rely on null for those out of range.
    return row >= 0 && size_t(row) < m_shown.size() ? m_shown[size_t(row)] : nullptr;
}

int WareTableViewModel::ShownRowOf(const WareRow *row) const
{
    // Built on the first lookup after m_shown changed, so a run of lookups walks the list once.
    if (!m_shownRowOfValid) {
        m_shownRowOf.clear();
        m_shownRowOf.reserve(int(m_shown.size()));
        for (size_t i = 0; i < m_shown.size(); ++i)
            m_shownRowOf.insert(m_shown[i], int(i));
        m_shownRowOfValid = true;
    }
    return m_shownRowOf.value(row, -1);
}

// The row a waiting item will have once announced; -1 for any other.
int WareTableViewModel::WaitingRowOf(const WareRow *row) const
{
    const auto isRow = [row](const std::unique_ptr<WareRow> &item) { return item.get() == row; };
    const auto top = std::find_if(m_waitingTop.begin(), m_waitingTop.end(), isRow);
    // With A, B and C added in that order, C gets row 0 and A row 2, because the top block is
    // reversed when inserted.
    if (top != m_waitingTop.end())
        return int(m_waitingTop.end() - top) - 1;
    const auto end = std::find_if(m_waitingEnd.begin(), m_waitingEnd.end(), isRow);
    // With 10 rows shown and 2 waiting at the top, the first one waiting at the end gets row 12.
    if (end != m_waitingEnd.end())
        return rowCount() + int(m_waitingTop.size()) + int(end - m_waitingEnd.begin());
    return -1;
}

WareRow *WareTableViewModel::FindTopmost(const WARE_LIST_STRUCT &ware) const
{
    const QVector<WareRow *> matches = m_index.Matches(ware);
    // value(0) gives null when there is no match. A lone match needs no walk; several are settled
    // by table order.
    if (matches.size() <= 1)
        return matches.value(0);
    for (WareRow *row : AllRows()) {
        if (matches.contains(row))
            return row;
    }
    return nullptr;
}

std::vector<WareRow *> WareTableViewModel::AllRows() const
{
    std::vector<WareRow *> rows;
    rows.reserve(m_waitingTop.size() + m_rows.size() + m_waitingEnd.size());
    for (auto it = m_waitingTop.rbegin(); it != m_waitingTop.rend(); ++it)
        rows.push_back(it->get());
    for (const std::unique_ptr<WareRow> &row : m_rows)
        rows.push_back(row.get());
    for (const std::unique_ptr<WareRow> &row : m_waitingEnd)
        rows.push_back(row.get());
    return rows;
}

void WareTableViewModel::ReplaceRow(WareRow *row, const WARE_LIST_STRUCT &ware)
{
    // Remove looks the row up by its old numbers; after SetWare those would be gone and stale
    // entries would stay. Prepare follows SetWare, which voids the lower-cased texts.
    m_index.Remove(row);
    row->SetWare(ware);
    m_filter.Prepare(*row);
    m_index.Add(row);
    const int shown = ShownRowOf(row);
    if (shown >= 0)
        emit dataChanged(index(shown, 0), index(shown, kWareColumnCount - 1));
}

// The latest added item ends up on top.
void WareTableViewModel::InsertWaitingAtTop()
{
    if (m_waitingTop.empty())
        return;
    const int count = int(m_waitingTop.size());
    beginInsertRows(QModelIndex(), 0, count - 1);
    // Turns the order of adding into table order: A, B, C become C, B, A.
    std::reverse(m_waitingTop.begin(), m_waitingTop.end());
    std::vector<WareRow *> shown;
    // Taken before the rows move to m_rows, which leaves null pointers here.
    for (const std::unique_ptr<WareRow> &row : m_waitingTop)
        shown.push_back(row.get());
    m_shown.insert(m_shown.begin(), shown.begin(), shown.end());
    m_rows.insert(m_rows.begin(), std::make_move_iterator(m_waitingTop.begin()),
                  std::make_move_iterator(m_waitingTop.end()));
    m_waitingTop.clear();
    // Must precede endInsertRows, whose signal lets views ask for row numbers at once.
    RowsAnnounced();
    endInsertRows();
}

void WareTableViewModel::InsertWaitingAtEnd()
{
    if (m_waitingEnd.empty())
        return;
    const int first = rowCount();
    beginInsertRows(QModelIndex(), first, first + int(m_waitingEnd.size()) - 1);
    for (std::unique_ptr<WareRow> &row : m_waitingEnd) {
        m_shown.push_back(row.get());
        m_rows.push_back(std::move(row));
    }
    m_waitingEnd.clear();
    RowsAnnounced();
    endInsertRows();
}

bool WareTableViewModel::TakeWaitingRow(const WareRow *row)
{
    for (RowList *waiting : {&m_waitingTop, &m_waitingEnd}) {
        const auto it = std::find_if(waiting->begin(), waiting->end(),
                                     [row](const std::unique_ptr<WareRow> &item) { return item.get() == row; });
        if (it != waiting->end()) {
            // Frees the row without a signal, as the views were never told of it.
            waiting->erase(it);
            return true;
        }
    }
    return false;
}

void WareTableViewModel::TakeListedRow(const WareRow *row)
{
    const int shown = ShownRowOf(row);
    if (shown >= 0) {
        beginRemoveRows(QModelIndex(), shown, shown);
        m_shown.erase(m_shown.begin() + shown);
        m_shownRowOfValid = false;
    }
    // Frees the row, so its pointer has to be out of m_shown by now.
    EraseRow(m_rows, row);
    if (shown >= 0)
        endRemoveRows();
}

void WareTableViewModel::FoldWaitingRows()
{
    // Leaves m_shown as it is: the caller must follow with ShowRows, inside a model reset.
    std::reverse(m_waitingTop.begin(), m_waitingTop.end());
    m_rows.insert(m_rows.begin(), std::make_move_iterator(m_waitingTop.begin()),
                  std::make_move_iterator(m_waitingTop.end()));
    m_rows.insert(m_rows.end(), std::make_move_iterator(m_waitingEnd.begin()),
                  std::make_move_iterator(m_waitingEnd.end()));
    m_waitingTop.clear();
    m_waitingEnd.clear();
}

void WareTableViewModel::DropRows()
{
    // The lists that merely point to rows are emptied before those that own them. The caller must
    // hold a model reset open.
    m_index.Clear();
    m_shown.clear();
    m_rows.clear();
    m_waitingTop.clear();
    m_waitingEnd.clear();
    m_unfilteredShown = false;
    m_shownRowOfValid = false;
}

std::vector<WareRow *> WareTableViewModel::MatchingRows(bool onlyShown) const
{
    std::vector<WareRow *> rows;
    if (onlyShown) {
        rows = m_shown;
    } else {
        rows.reserve(m_rows.size());
        for (const std::unique_ptr<WareRow> &row : m_rows)
            rows.push_back(row.get());
    }
    if (!m_filter.IsEmpty())
        rows.erase(std::remove_if(rows.begin(), rows.end(), [this](WareRow *row) { return !m_filter.Matches(*row); }),
                   rows.end());
    return rows;
}

void WareTableViewModel::ShowRows(std::vector<WareRow *> shown)
{
    // Clearing all flags before setting the shown ones saves searching the list for each row. The
    // rows passed must be in m_rows, and the checks are settled last because they depend on the
    // final flags.
    for (const std::unique_ptr<WareRow> &row : m_rows)
        row->shown = false;
    for (WareRow *row : shown)
        row->shown = true;
    for (const std::unique_ptr<WareRow> &row : m_rows)
        row->ware.checked = row->ware.checked && row->shown;
    m_shown.swap(shown);
    m_unfilteredShown = false;
    m_shownRowOfValid = false;
}

void WareTableViewModel::RowsAnnounced()
{
    m_shownRowOfValid = false;
    // An earlier mark must survive a later insertion, so it is or-ed in; ShowRows and DropRows
    // clear it.
    m_unfilteredShown = m_unfilteredShown || !m_filter.IsEmpty();
}

bool WareTableViewModel::IsNewerHere(const WARE_LIST_STRUCT &ware) const
{
    return !m_index.Matches(ware).isEmpty() || !m_removedIndex.Matches(ware).isEmpty();
}

void WareTableViewModel::CheckBoxesChanged(int first, int last)
{
    // An empty table passes 0 and -1, which would be no valid range.
    if (first <= last)
        emit dataChanged(index(first, kColumnCheck), index(last, kColumnCheck), {Qt::CheckStateRole});
}

} // namespace ware
} // namespace Zentrova
