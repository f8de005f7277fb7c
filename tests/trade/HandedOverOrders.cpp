/*
 * Notes the id of each record as it arrives, then gives the record up.
 */
#include "trade/HandedOverOrders.h"

#include "TradePlugin/Database/entity/OrderDataEntity.h"
#include "common/utils/HandedOverRecord.h"

namespace Zentrova {
namespace test {

QList<qint64> HandedOverOrders::Ids() const
{
    return m_ids;
}

void HandedOverOrders::Take(utils::entity::OrderDataEntity *record)
{
    // Read before the release, after which the record must not be touched.
    m_ids << record->GetOrderId();
    utils::ReleaseHandedOverRecord(record);
}

} // namespace test
} // namespace Zentrova
