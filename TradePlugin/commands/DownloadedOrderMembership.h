#pragma once

namespace Zentrova {
namespace trade {

// Whether an order a download brought in belongs to the state tab shown: a
// download brings only what changed, so each tab takes the states an order
// reaches by itself (tab 0 only waiting orders, although its list also shows
// failed ones). Warehouse orders belong only to tabs 11 and 12.
class DownloadedOrderMembership
{
public:
    static bool Belongs(int tabCode, int orderState, bool warehouse, int userType);
};

} // namespace trade
} // namespace Zentrova
