#pragma once

#include "common/core/ui/StoredColumnLayout.h"

#include <QList>
#include <QMap>
#include <QTableView>

class QCheckBox;

namespace Zentrova {
namespace trade {

class TradeHeaderView;
class TradeTableModel;

// The order list: filter edits under the column titles, a corner box that
// ticks the shown rows, Space to tick the selected ones, and the column
// layout the user's configuration keeps (saved whenever the view hides).
class TradeTableView : public QTableView
{
    Q_OBJECT

public:
    explicit TradeTableView(QWidget *parent = nullptr);
    ~TradeTableView() override;

    void SetTradeModel(TradeTableModel *model);
    // Without running the corner box's own reaction.
    void SetTopCheckState(int state);
    TradeHeaderView *Header() const;
    QCheckBox *TopCheckBox() const { return m_checkBox; }
    QList<int> HiddenColumns() const { return m_hiddenColumns; }

signals:
    void HasOrderChecked(bool bHasOrderChecked);

public slots:
    void reInitTableHeader(const QString &strSection, const QString &strField);
    void OnModuleReset();
    void OnFilterChanged();

private slots:
    void OnTopCheckboxStateChanged(int state);
    void OnModelCheckBoxStateChanged(int state);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void InitHiddenColumns();
    // The stored records only: a column they lack stays as the header has it.
    void ApplyColumnLayout(bool resizeAll);
    void ApplyDefaultLayout();
    core::ui::StoredColumnLayout StoredLayout() const;
    // The room a column's title and its fixed texts need.
    int NarrowestWidth(int column) const;
    void SaveColumnLayout();
    void ConnectSettings(bool connected);
    QMap<int, QString> FilterTexts() const;
    QModelIndexList SelectedRows() const;
    void SelectShown(const QList<qint64> &orderIds);

    QCheckBox *m_checkBox = nullptr;
    TradeTableModel *m_model = nullptr;
    QList<int> m_hiddenColumns;
};

} // namespace trade
} // namespace Zentrova
