#pragma once

#include "common/core/ui/PluginWidgetBase.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace Zentrova {
namespace trade {

// The order plug-in's main widget for now: the shop's orders, newest first,
// read again on a click of the refresh button.
class TradeMainWidget : public core::plugin::PluginWidgetBase
{
    Q_OBJECT

public:
    explicit TradeMainWidget(QWidget *parent = nullptr);

public slots:
    void Refresh();

private:
    // The number of the order of the current row; 0 without one.
    qint64 SelectedOrderId() const;

    QPushButton *m_refresh = nullptr;
    QLabel *m_count = nullptr;
    QTableWidget *m_table = nullptr;
};

} // namespace trade
} // namespace Zentrova
