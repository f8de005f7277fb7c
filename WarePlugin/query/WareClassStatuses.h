#pragma once

#include "WarePlugin/core/WARE_CLASS.h"

#include <QList>
#include <QMap>

namespace Zentrova {
namespace ware {

// The goods classes of the class tree and the ware_status values each stands
// for. Fixed once made, so the counting thread may read a copy freely.
class WareClassStatuses
{
public:
    WareClassStatuses();

    // The classes in ascending order.
    QList<WARE_CLASS> Classes() const { return m_statuses.keys(); }
    // Empty for a value that is no class.
    QList<int> Statuses(WARE_CLASS classType) const { return m_statuses.value(classType); }
    bool Contains(WARE_CLASS classType, int status) const { return Statuses(classType).contains(status); }
    // Where goods of that status belong: the current class when it holds the
    // status (the search result excepted), else the first class in ascending
    // order that does, the search result skipped; -1 for none.
    WARE_CLASS ClassOfStatus(int status, WARE_CLASS currentClass) const;

private:
    QMap<WARE_CLASS, QList<int>> m_statuses;
};

} // namespace ware
} // namespace Zentrova
