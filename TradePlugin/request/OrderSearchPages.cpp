/*
 * Merges pages of order search results into one growing id list; the count of new ids from each
 * merge feeds the check that ends the paging.
 */
#include "TradePlugin/request/OrderSearchPages.h"

#include <QSet>
#include <QVariantMap>

namespace Zentrova {
namespace trade {

int AppendNewOrderIds(const QVariant &search, QList<qint64> &ids)
{
    // Also filled during the loop, so repeats within a page count once: ids 5, 7 and a page of 7,
    // 9, 9 give 5, 7, 9 and the answer 1.
    QSet<qint64> known(ids.cbegin(), ids.cend());
    const int before = ids.size();
    for (const QVariant &info : search.toMap().value(QStringLiteral("order_info_list")).toList()) {
        const qint64 id = info.toMap().value(QStringLiteral("order_id")).toLongLong();
        if (!known.contains(id)) {
            known.insert(id);
            ids.append(id);
        }
    }
    return ids.size() - before;
}

bool AllOrderIdsFetched(int collected, qint64 total, int newOnPage)
{
    return collected >= total || newOnPage == 0;
}

QString SearchTimeText(const QDateTime &time)
{
    return time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

} // namespace trade
} // namespace Zentrova
