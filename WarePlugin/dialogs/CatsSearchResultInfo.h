#pragma once

#include <QList>

class QTreeWidgetItem;

namespace Zentrova {
namespace ware {

// The tree items that matched the last search of a category picker, in tree
// order, and the one the picker stands on.
struct CatsSearchResultInfo
{
    QList<QTreeWidgetItem *> matches;
    QTreeWidgetItem *current = nullptr;
};

} // namespace ware
} // namespace Zentrova
