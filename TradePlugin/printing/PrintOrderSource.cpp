#include "TradePlugin/printing/PrintOrderSource.h"

#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/Database/entity/OrderDataEntity.h"
#include "TradePlugin/printing/OrderPrintHelpers.h"

namespace Zentrova {
namespace trade {

namespace {

// Within SQLite's limit of bound values.
const int kOrdersPerChunk = 500;

} // namespace

void PrintOrderSource::Reset(const QList<qint64> &orderIds)
{
    m_ids = orderIds;
    m_positions.clear();
    for (int i = 0; i < orderIds.size(); ++i)
        m_positions.insert(orderIds.at(i), i);
    m_chunk.clear();
    m_single.reset();
}

PrintOrderSource::Order *PrintOrderSource::Find(qint64 orderId)
{
    if (!m_chunk.contains(orderId) && m_positions.contains(orderId))
        ReadChunkFrom(m_positions.value(orderId));
    if (Order *order = m_chunk.value(orderId).data())
        return order;
    m_single.reset(new Order);
    return LoadOrderForPrint(orderId, m_single.data()) ? m_single.data() : nullptr;
}

// An order the chunk misses is then read alone, which tells a failure apart.
// A chunk whose reading failed is dropped whole: an order read before the
// failure may lack its later rows.
void PrintOrderSource::ReadChunkFrom(int position)
{
    m_chunk.clear();
    const QSharedPointer<database::TradeInterface> db = database::TradeDatabaseMgr::Instance()->GetTradeDb();
    if (!db)
        return;
    bool ok = true;
    for (Order *order : db->LoadOrders(m_ids.mid(position, kOrdersPerChunk), ok))
        m_chunk.insert(order->GetOrderId(), QSharedPointer<Order>(order));
    if (!ok)
        m_chunk.clear();
}

} // namespace trade
} // namespace Zentrova
