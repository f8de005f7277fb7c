#pragma once

#include "WarePlugin/Database/entity/WARE_LIST_STRUCT.h"
#include "WarePlugin/tableui/AppendingTableView.h"
#include "common/core/ui/StoredColumnLayout.h"

#include <QItemSelection>
#include <QList>
#include <QMultiMap>

class QCheckBox;

namespace Zentrova {
namespace ware {

class WareHeaderView;
class WareTableViewModel;

// The goods table: a frozen left part (check box, template name, goods
// number, title) over a sideways-scrolling rest, filter edits under the
// column labels, a select-all box, sorting by label, and the column layout
// the user's configuration keeps.
class WareTableView : public AppendingTableView
{
    Q_OBJECT

public:
    explicit WareTableView(QWidget *parent = nullptr);
    ~WareTableView() override;

    void SetWareModel(WareTableViewModel *model);
    // The merchant model of the plug-in's user record: model 1 keeps no stock.
    void SetMerchantModel(int merchantModel);
    void SetSortColumn(int column, bool ascending);
    void SetHiddenColumns(const QList<int> &columns);
    void SetHeaderCheckState(int state);
    bool SetUploadStatus(const QString &clientId, int status);
    void GetSelectedWares(QList<WARE_LIST_STRUCT> &out) const;
    void GetSelectedClientIds(QStringList &out) const;
    void GetSelectedWareIds(QList<qint64> &out) const;

    QTableView *FrozenView() const { return m_frozenView; }
    QCheckBox *HeaderCheckBox() const { return m_checkBox; }

signals:
    void selectionChangedSignal(const QItemSelection &selected, const QItemSelection &deselected);

public slots:
    void onModelCheckBoxStateChanged(int state);
    void onViewHeaderClicked(int index);
    void onCheckBoxStateChange(int state);
    void OnModelReset();
    void updateSectionWidth(int logicalIndex, int oldSize, int newSize);
    void updateSectionHeight(int logicalIndex, int oldSize, int newSize);
    void onMenuChecked();
    void onMenuUnChecked();
    void reInitTableHeader(const QString &strSection, const QString &strField);
    void OnFilterChanged();
    void OnClickClearFilters();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // The row numbers' width follows the count of rows, and a scroll bar may
    // come or go: the frozen part follows the viewport each time.
    void updateGeometries() override;
    void hideEvent(QHideEvent *event) override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;

private:
    WareHeaderView *MainHeader() const;
    WareHeaderView *FrozenHeader() const;
    WareHeaderView *NewHeader(QTableView *view);
    void InitHeader();
    void CreateFrozenView();
    void SetUpFrozenColumns();
    void CreateHeaderCheckBox();
    void ConnectSignals();
    void ConnectFrozenView();
    void ShowSortIndicators();
    void UpdateFrozenGeometry();
    void SetCheckBoxQuietly(int state);
    QModelIndexList SelectedRows() const;
    QMultiMap<int, QString> FilterTexts() const;

    // Past the stored records, a column only shows or hides for the goods
    // class, at the width it has.
    void ApplyColumnInfo(bool resizeAll);
    void ApplyDefaultColumnWidths();
    // The width the screen leaves the table right of the row numbers.
    double AvailableWidth() const;
    core::ui::StoredColumnLayout StoredLayout() const;
    int NarrowestWidth(int column) const;
    void SaveColumnInfo();
    void ConnectSettings(bool connected);

    QCheckBox *m_checkBox = nullptr;
    QTableView *m_frozenView = nullptr;
    WareTableViewModel *m_model = nullptr;
    int m_sortColumn = 2;
    bool m_ascending = true;
    QList<int> m_forcedHidden;
    int m_merchantModel = -1;
};

} // namespace ware
} // namespace Zentrova
