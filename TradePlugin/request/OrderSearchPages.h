#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

namespace Zentrova {
namespace trade {

// What the two order searches share: how they read a page of order numbers
// and write their times.

// Appends the "order_id" of each element of search's "order_info_list" that
// ids does not hold yet; answers how many were new.
int AppendNewOrderIds(const QVariant &search, QList<qint64> &ids);
// Whether the numbers collected are all there are: as many as the total, or
// a page brought none that was new, so that a server listing fewer than its
// total does not keep the paging going for ever.
bool AllOrderIdsFetched(int collected, qint64 total, int newOnPage);
// "yyyy-MM-dd hh:mm:ss"
QString SearchTimeText(const QDateTime &time);

} // namespace trade
} // namespace Zentrova
