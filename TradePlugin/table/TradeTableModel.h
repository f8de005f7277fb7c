#pragma once

#include "TradePlugin/table/TradeCellText.h"
#include "TradePlugin/table/TradeRow.h"
#include "TradePlugin/table/TradeRowFilter.h"

#include <QAbstractItemModel>
#include <QFont>
#include <QHash>
#include <QList>
#include <QMap>

#include <functional>
#include <vector>

namespace Zentrova {
namespace trade {

// The rows of the order list, one order each, and a cell for each of its
// columns' records. Views see the listed rows that pass the column filters, in the
// order of the last sort; every row number taken or given here counts those.
// Orders a download adds wait, unseen, until InsertPendingRows or ResetModel
// announce them. An order has at most one row, found through its id.
class TradeTableModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    // The merchant's user type comes from the plug-in's user record and the
    // logistics companies from the shared state, both as they are now;
    // columns must outlive the model.
    explicit TradeTableModel(QObject *parent = nullptr, const TableInfo &columns = *TableInfo::Instance());
    ~TradeTableModel() override;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    // Column 0 toggles the tick whatever the value; columns 18 and 22 store
    // the package count and the insured amount first. True when the row changed.
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    int UserType() const { return m_texts.UserType(); }
    const TradeCellText &CellTexts() const { return m_texts; }
    const TableInfo &Columns() const { return m_texts.Columns(); }
    QFont CellFont() const { return m_font; }
    void SetPackageNumEditable(bool editable) { m_packageNumEditable = editable; }
    void SetGuaranteeEditable(bool editable) { m_guaranteeEditable = editable; }

    // A listing in a worker: the rows go at once, waiting ones too, for the
    // caller to free elsewhere; the new ones come with SetRows. An order
    // added between the two is newer than its listed row, which is left out.
    TradeRowList TakeRows();
    void SetRows(TradeRowList rows);
    // A listing read here.
    void SetOrders(const QList<ORDER_LIST_STRUCT> &orders);
    // Announces the waiting rows and has the views read everything again.
    void ResetModel();
    // One insertion for the waiting rows that pass the filters.
    void InsertPendingRows();
    int PendingRowCount() const { return int(m_pending.size()); }

    // A listed order keeps its printed marks, tick and insured values, and
    // its waybill when the new record has none (-1); a new one waits.
    void AddOrUpdateOrder(const ORDER_LIST_STRUCT &order);
    void RemoveOrder(qint64 orderId);
    void RemoveOrdersAt(const QModelIndexList &rows, QList<qint64> &ids);
    bool ContainsOrder(qint64 orderId) const;
    // The view row of the order; -1 while the filters hide it, it waits or it is not listed.
    int RowOfOrder(qint64 orderId) const;

    // A default record for a row outside the view.
    ORDER_LIST_STRUCT GetOrderAt(int row) const;
    void GetOrdersAt(QList<ORDER_LIST_STRUCT> &out, const QModelIndexList &rows) const;
    void GetOrderIdsAt(QList<qint64> &out, const QModelIndexList &rows) const;
    void GetCheckedOrders(QList<ORDER_LIST_STRUCT> &out) const;
    void GetCheckedOrderIds(QList<qint64> &out) const;
    bool IsAllChecked() const;
    static bool HasPrintedInvoice(const QList<ORDER_LIST_STRUCT> &orders);

    void SetRowsChecked(const QModelIndexList &rows, bool checked);
    // The rows take the opposite of the first one's tick; Qt::Checked or
    // Qt::Unchecked as they are now.
    int ToggleRowsChecked(const QModelIndexList &rows);
    // In memory only; false for a row outside the view.
    bool SetPackageNum(int row, int count);
    void SetOrderState(qint64 orderId, int state);
    void SetInvoicePrinted(qint64 orderId);
    void SetAwbPrinted(const QList<qint64> &orderIds);
    void SetWaybill(qint64 orderId, int logisticsId, const QString &waybill);
    void SetSellerRemark(qint64 orderId, const QString &remark);
    void SetErrorMessage(qint64 orderId, const QString &text);
    void SortByColumn(int section, bool ascending);

    // Column -> filter text. The rows the filters hide lose their tick.
    void SetFilters(const QMap<int, QString> &texts);
    // Qt::Checked when a row is shown and every shown row is ticked.
    int ShownCheckState() const;
    bool HasVisibleCheckedRow() const;
    // The shown rows take the tick, the hidden ones lose it.
    void SetShownRowsChecked(bool checked);

signals:
    void ModelCheckBoxStateChanged(int state);
    // As a listing or ResetModel starts: the view empties its filters.
    void ModelReset();

private:
    TradeRow *ShownRow(int row) const;
    TradeRow *Find(qint64 orderId) const;
    QVariant RowData(const TradeRow &row, int column, int role) const;
    QVariant Background(const TradeRow &row) const;
    QVariant Foreground(const ORDER_LIST_STRUCT &order, int column) const;
    bool SetPackageNumStored(TradeRow &row, const QVariant &value);
    bool SetGuaranteeStored(TradeRow &row, const QVariant &value);
    // change(order) on the order's row, then the views repaint it.
    void ChangeOrder(qint64 orderId, const std::function<void(ORDER_LIST_STRUCT &)> &change);
    void RowChanged(TradeRow &row, int firstColumn = 0, int lastColumn = -1);
    void TicksChanged(const std::vector<TradeRow *> &rows);
    void Index(TradeRow *row);
    void Unindex(const TradeRow *row);
    // The listed rows that pass the filters, or only the shown ones that do.
    std::vector<TradeRow *> Matching(bool onlyShown) const;
    // Rows left out lose their tick.
    void Show(std::vector<TradeRow *> shown);
    void Renumber();
    void FoldPending();
    void TakeOut(const TradeRow *row);

    TradeCellText m_texts;
    TradeRowFilter m_filter;
    QFont m_font;
    QMap<int, QString> m_titles;
    bool m_packageNumEditable = true;
    bool m_guaranteeEditable = true;
    TradeRowList m_rows;
    TradeRowList m_pending;
    std::vector<TradeRow *> m_shown;
    QHash<qint64, TradeRow *> m_byId;
};

} // namespace trade
} // namespace Zentrova
