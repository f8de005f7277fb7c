/*
 * Holds which statuses make up each goods class and finds the class of a given status. The search
 * class is a union of three others, so the lookup passes over it to name the class beneath.
 */
#include "WarePlugin/query/WareClassStatuses.h"

namespace Zentrova {
namespace ware {

WareClassStatuses::WareClassStatuses()
{
    const QList<int> onSale = {8, 520};
    const QList<int> forSale = {1, 2, 4, 513, 514, 516, 1026, 1028};
    const QList<int> local = {2014};
    m_statuses.insert(WARE_CLASS_TEMPLATE, {2013});
    m_statuses.insert(WARE_CLASS_ONSALE, onSale);
    m_statuses.insert(WARE_CLASS_FORSALE, forSale);
    m_statuses.insert(WARE_CLASS_LOCAL, local);
    m_statuses.insert(WARE_CLASS_RECYCLE, {2015});
    // Built from the same lists, so a status added to one of them is searched too; template and
    // recycle stay out.
    m_statuses.insert(WARE_CLASS_SEARCH, forSale + onSale + local);
}

WARE_CLASS WareClassStatuses::ClassOfStatus(int status, WARE_CLASS currentClass) const
{
    if (status == -1)
        return WARE_CLASS_NONE;
    if (currentClass != WARE_CLASS_SEARCH && Contains(currentClass, status))
        return currentClass;
    for (auto it = m_statuses.cbegin(); it != m_statuses.cend(); ++it) {
        if (it.key() != WARE_CLASS_SEARCH && it.value().contains(status))
            return it.key();
    }
    return WARE_CLASS_NONE;
}

} // namespace ware
} // namespace Zentrova
