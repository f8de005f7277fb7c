/*
 * Looks up the SKU ids of each item in the goods database and fills the first into the configured
 * address. The result can be shorter than the input, so positions in the two lists need not match.
 */
#include "WarePlugin/commands/WareItemPages.h"

#include "WarePlugin/Database/WareDBMgr.h"
#include "common/network/config/NetworkConfig.h"

namespace Zentrova {
namespace ware {

QList<QUrl> WareItemPages::Urls(const QList<qint64> &wareIds)
{
    QList<QUrl> urls;
    const auto db = database::WareDBMgr::Instance()->GetWareDb();
    if (!db)
        return urls;
    const QString address = network::config::NetworkConfig::Instance()->GetWareItemUrl();
    for (qint64 wareId : wareIds) {
        QList<qint64> skuIds;
        if (db->GetSkuIdsByWareId(wareId, skuIds) && !skuIds.isEmpty())
            urls << QUrl(address.arg(skuIds.first()));
    }
    return urls;
}

} // namespace ware
} // namespace Zentrova
