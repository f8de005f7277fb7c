/*
 * Looks up regions by name and tells whether a received list still fits the parent region chosen
 * now, by linear search through the lists passed in.
 */
#include "TradePlugin/shipping/RegionLists.h"

namespace Zentrova {
namespace trade {

int FindAreaId(const QList<FourLevelAddress> &regions, const QString &name)
{
    for (const FourLevelAddress &region : regions) {
        if (region.areaName == name)
            return region.areaId;
    }
    return -1;
}

bool IsListOfCurrentParent(const QList<FourLevelAddress> &received, const QList<FourLevelAddress> &parents,
                           const QString &parentName)
{
    // An empty list has no first entry to take a parent from, so it counts as not belonging.
    if (received.isEmpty())
        return false;
    for (const FourLevelAddress &parent : parents) {
        // Only the first entry's parentId is looked at; the received entries are taken to share
        // one parent.
        if (parent.areaId == received.first().parentId)
            return parent.areaName == parentName;
    }
    return false;
}

} // namespace trade
} // namespace Zentrova
