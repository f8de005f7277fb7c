#pragma once

#include <QHash>
#include <QList>
#include <QSharedPointer>

namespace Zentrova {
namespace utils {
namespace entity {
class OrderDataEntity;
}
} // namespace utils

namespace trade {

// The orders of a print job, read from the order table a chunk at a time as
// the job reaches them: one statement for a chunk of orders, where one for
// each order cost a slip run more than its drawing.
class PrintOrderSource
{
public:
    using Order = utils::entity::OrderDataEntity;

    // The job's orders in the order they print; what an earlier job read is dropped.
    void Reset(const QList<qint64> &orderIds);
    // The order as stored, read with the job's next orders when first asked
    // for; one outside the job, or not found in its chunk, is read alone.
    // Null when the table could not be read. Valid until the next call.
    Order *Find(qint64 orderId);

private:
    void ReadChunkFrom(int position);

    QList<qint64> m_ids;
    QHash<qint64, int> m_positions;
    QHash<qint64, QSharedPointer<Order>> m_chunk;
    QSharedPointer<Order> m_single;
};

} // namespace trade
} // namespace Zentrova
