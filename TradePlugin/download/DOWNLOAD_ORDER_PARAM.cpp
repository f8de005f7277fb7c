/*
 * Tests a download's time range by calendar month, not by days.
 */
#include "TradePlugin/download/DOWNLOAD_ORDER_PARAM.h"

namespace Zentrova {
namespace trade {

bool DOWNLOAD_ORDER_PARAM::IsRangeValid() const
{
    // addMonths clamps the day: 31 January allows up to 28 or 29 February.
    return end >= start && start.addMonths(1) >= end;
}

} // namespace trade
} // namespace Zentrova
