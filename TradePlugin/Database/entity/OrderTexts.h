#pragma once

#include <QString>

namespace Zentrova {
namespace utils {
namespace entity {

// The texts of an order's codes as the order list and export show them, and
// the platform's order-state names as those codes.

// "货到付款" for 1 ... "校园自提" for 150; empty for a code outside the table.
QString PayTypeText(int code);
// "等待出库" for 0 ... "海外购重复发货" for 14; empty outside the table.
QString OrderStateText(int code);
// The platform's state name in any case ("LOCKED", "locked") as its code; -1
// for a name outside the table.
int OrderStateFromApiName(const QString &name);
// The same for the order-info request, which logs a name it does not know.
int ApiOrderStateCode(const QString &name);
// The last words of an order line's text that name its attributes: two when
// the attribute text joins two with "^", else one; " " when there are not
// more words than that or either text is empty.
QString TailWords(const QString &text, const QString &attributes);

} // namespace entity
} // namespace utils
} // namespace Zentrova
