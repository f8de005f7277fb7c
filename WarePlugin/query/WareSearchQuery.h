#pragma once

#include "WarePlugin/query/WareQuery.h"

#include <QString>

namespace Zentrova {
namespace ware {

// What the goods search bar's fields hold.
struct WareSearchFields
{
    QString wareId;
    QString title;
    QString itemNum;
    // The category field's text decides whether cid takes part.
    QString category;
    qint64 cid = 0;
    // -1 any, 0 on sale, 1 waiting for sale, 2 local store.
    int listingStatus = -1;
};

// The search bar's statement over the whole ware_data table, every typed
// text a bound value.
class WareSearchQuery
{
public:
    // Empty when no field takes part.
    static WareQuery Build(const WareSearchFields &fields);
};

} // namespace ware
} // namespace Zentrova
