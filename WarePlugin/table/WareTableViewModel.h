#pragma once

#include "WarePlugin/Database/entity/WARE_LIST_STRUCT.h"
#include "WarePlugin/table/WareCellText.h"
#include "WarePlugin/core/WareKey.h"
#include "WarePlugin/table/WareRowFilter.h"
#include "WarePlugin/table/WareRowIndex.h"

#include <QAbstractItemModel>
#include <QFont>
#include <QHash>
#include <QMap>
#include <QStringList>

#include <memory>
#include <vector>

namespace Zentrova {
namespace ware {

// The rows of the goods table, one goods item each, and the fourteen cells
// each row shows. Views see the rows that pass the column filters, in the
// order of the last sort; every row number taken or given here counts those.
// Rows added one by one wait, unseen, until FlushInsertedRows or Refresh
// announce them in blocks.
class WareTableViewModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    using RowList = std::vector<std::unique_ptr<WareRow>>;
    // The rows a list load drops and their index, for the caller to free
    // elsewhere: freeing a long list takes a while.
    struct DroppedRows
    {
        RowList rows;
        WareRowIndex index;
    };

    explicit WareTableViewModel(QObject *parent = nullptr);
    ~WareTableViewModel() override;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    // Toggles the check box of column 0 whatever the value; true when it did.
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    QFont CellFont() const { return m_font; }
    const WareCellText &CellTexts() const { return m_texts; }

    // Replaces every row, waiting ones included (a list load).
    void SetWares(QList<WARE_LIST_STRUCT> wares);
    // A list load in blocks: every row goes, then each block joins the end
    // of the list as it comes, with the index of its rows. An item listed
    // meanwhile, or removed since the load began, is newer here than in the
    // block and is left out of it. The rows taken leave rows and index
    // empty; the storage of both and the rows left out stay there, for the
    // thread that made them to free.
    DroppedRows BeginLoad();
    void AppendLoadedRows(RowList &rows, WareRowIndex &index);
    void EndLoad();
    // Sorts the rows when they are not in the column's order already.
    void EnsureSorted(int column, bool ascending);
    // A listed item is replaced in place, keeping its check box; a new one
    // waits at the end (mode 1) or at the top. Returns the row the item has
    // or will have once announced, -1 while the filters hide it.
    int AddOrReplaceWare(const WARE_LIST_STRUCT &ware, int mode);
    // Replaces the row of a listed item in place, keeping its check box;
    // false when the item is not listed.
    bool ReplaceWare(const WARE_LIST_STRUCT &ware);
    // One insertion for the waiting top rows, one for the waiting end rows.
    void FlushInsertedRows();
    void RemoveWare(qint64 wareId, const QString &clientId);
    // Takes the waiting rows in and has the views read everything again.
    void Refresh();
    void Clear();
    void SortByColumn(int column, bool ascending);
    QString GetClientId(int row) const;
    bool SetUploadStatus(const QString &clientId, int status);

    // Column -> filter text. Rows the filters hide lose their check.
    void SetFilters(const QMultiMap<int, QString> &texts);
    // Qt::Checked when at least one row is shown and all shown rows are checked.
    int ShownCheckState() const;
    // The shown rows take the value, the hidden ones are unchecked.
    void SetShownRowsChecked(bool checked);

    // useValue false: the rows follow the inverse of the first listed row.
    void SetRowsChecked(const QModelIndexList &rows, bool checked, bool useValue);
    // The checked rows the views show, in table order.
    void GetCheckedWares(QList<WARE_LIST_STRUCT> &out) const;
    void GetWares(QList<WARE_LIST_STRUCT> &out, const QModelIndexList &rows) const;
    void GetWareIds(QList<qint64> &out, const QModelIndexList &rows) const;
    void GetClientIds(QStringList &out, const QModelIndexList &rows) const;
    void GetWareKeys(QList<WareKey> &out, const QModelIndexList &rows) const;

public slots:
    void setAllCheckState(int state);

signals:
    void ModelCheckBoxStateChanged(int state);
    void ModelReset();

private:
    WareRow *ShownRow(int row) const;
    int ShownRowOf(const WareRow *row) const;
    int WaitingRowOf(const WareRow *row) const;
    WareRow *FindTopmost(const WARE_LIST_STRUCT &ware) const;
    // The listed rows in table order, waiting ones included.
    std::vector<WareRow *> AllRows() const;
    void ReplaceRow(WareRow *row, const WARE_LIST_STRUCT &ware);
    void InsertWaitingAtTop();
    void InsertWaitingAtEnd();
    bool TakeWaitingRow(const WareRow *row);
    void TakeListedRow(const WareRow *row);
    void FoldWaitingRows();
    void DropRows();
    // The listed rows that pass the filters, or only the shown ones that
    // still pass when the filters merely narrowed.
    std::vector<WareRow *> MatchingRows(bool onlyShown) const;
    // Shows those rows; the rows they leave out lose their check.
    void ShowRows(std::vector<WareRow *> shown);
    // Announced rows are shown whatever the filters say until the next pass.
    void RowsAnnounced();
    void CheckBoxesChanged(int first, int last);
    // A loaded item that the list holds already or lost during the load.
    bool IsNewerHere(const WARE_LIST_STRUCT &ware) const;

    QFont m_font;
    QMap<int, QString> m_titles;
    WareCellText m_texts;
    WareRowFilter m_filter;
    WareRowIndex m_index;
    RowList m_rows;
    std::vector<WareRow *> m_shown;
    // Added and not yet announced: the top ones in the order of adding.
    RowList m_waitingTop;
    RowList m_waitingEnd;
    // Announced rows reach the views unfiltered until the next filter pass.
    bool m_unfilteredShown = false;
    mutable QHash<const WareRow *, int> m_shownRowOf;
    mutable bool m_shownRowOfValid = false;
    bool m_loading = false;
    // An item added meanwhile that the load may bring again.
    bool m_addedWhileLoading = false;
    // The items removed since the load began.
    RowList m_removedWhileLoading;
    WareRowIndex m_removedIndex;
};

} // namespace ware
} // namespace Zentrova
