#pragma once

#include "common/core/ui/PluginWidgetBase.h"

class QLabel;
class QPushButton;

namespace Zentrova {
namespace trade {

class TradeListLoader;
class TradeTableModel;
class TradeTableView;

// The order plug-in's main widget for now: the shop's orders, newest first,
// read in a worker at start and again on a click of the refresh button; a
// click on a column title sorts by it, a second one turns the order round.
class TradeMainWidget : public core::plugin::PluginWidgetBase
{
    Q_OBJECT

public:
    explicit TradeMainWidget(QWidget *parent = nullptr);
    ~TradeMainWidget() override;

public slots:
    void Refresh();

private slots:
    void OnListLoaded(bool success, int rows);
    void OnSectionClicked(int section);

private:
    // The number of the order of the current row; 0 without one.
    qint64 SelectedOrderId() const;

    QPushButton *m_refresh = nullptr;
    QLabel *m_count = nullptr;
    TradeTableModel *m_model = nullptr;
    TradeTableView *m_table = nullptr;
    TradeListLoader *m_loader = nullptr;
    int m_sortColumn = -1;
    bool m_ascending = false;
};

} // namespace trade
} // namespace Zentrova
