#pragma once

#include <QtGlobal>

#include <functional>

class QStatusBar;
class QWidget;

namespace Zentrova {
namespace trade {

class ExpressDetailDialog;
class OrderWareDetail;
class TradeTableModel;
class TradeTableView;

// What the order view lends the command groups that act on its list: its
// widgets, and the view's own steps they take part in.
struct OrderViewParts
{
    QWidget *view = nullptr;
    TradeTableModel *model = nullptr;
    TradeTableView *table = nullptr;
    QStatusBar *statusBar = nullptr;
    OrderWareDetail *orderDetail = nullptr;
    ExpressDetailDialog *expressDetail = nullptr;
    int userType = -1;
    std::function<int()> tabCode;
    // Both detail panels show the order; 0 empties them.
    std::function<void(qint64)> showOrderDetail;
    // The tool bar follows whether a ticked row is shown.
    std::function<void(bool)> checkedChanged;
    // Out-storage may have added companies: the search strip lists them anew.
    std::function<void()> logisticsAdded;
};

} // namespace trade
} // namespace Zentrova
