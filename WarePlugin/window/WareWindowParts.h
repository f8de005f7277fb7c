#pragma once

#include "WarePlugin/core/WARE_CLASS.h"

#include <QString>

#include <functional>

class QWidget;

namespace Zentrova {
namespace ware {

class WareClassification;
class WareEditerWidget;
class WareTableView;
class WareTableViewModel;

// What the goods window lends the command groups that act on its list: its
// widgets, and the window's own steps they take part in.
struct WareWindowParts
{
    QWidget *window = nullptr;
    WareTableView *table = nullptr;
    WareTableViewModel *model = nullptr;
    WareClassification *tree = nullptr;
    WareEditerWidget *editor = nullptr;
    // Whether a changed selection reaches the editor; off while rows go.
    std::function<void(bool)> connectSelection;
    // The embedded editor shows its item as stored again.
    std::function<void()> refreshEditor;
    // The row of the item is selected once the list of its class shows it.
    std::function<void(WARE_CLASS, const QString &)> selectWhenListed;
};

} // namespace ware
} // namespace Zentrova
