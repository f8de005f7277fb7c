/*
 * Turns one order list statement into table rows away from the thread that asks for them. run()
 * works on locals and publishes the rows and the success flag together under the mutex, so
 * TakeRows and IsSuccess have the result only once the thread has finished.
 */
#include "TradePlugin/table/TradeListLoadThread.h"

#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/table/TradeRowFilter.h"

namespace Zentrova {
namespace trade {

TradeListLoadThread::TradeListLoadThread(const QString &sql, const QVariantList &values, TradeRowList dropped,
                                         int userType, QObject *parent)
    : QThread(parent)
    , m_sql(sql)
    , m_values(values)
    , m_dropped(std::move(dropped))
    , m_userType(userType)
{
}

TradeListLoadThread::~TradeListLoadThread()
{
    // A QThread must not be destroyed while it runs, so deleting this object blocks until run()
    // has returned.
    wait();
}

TradeRowList TradeListLoadThread::TakeRows()
{
    QMutexLocker lock(&m_mutex);
    return std::move(m_rows);
}

bool TradeListLoadThread::IsSuccess() const
{
    QMutexLocker lock(&m_mutex);
    return m_success;
}

void TradeListLoadThread::run()
{
    m_dropped.clear();
    QList<ORDER_LIST_STRUCT> orders;
    const bool success = database::TradeDatabaseMgr::Instance()->GetTradeDb()->QueryOrderList(m_sql, orders, m_values);
    // The prepared columns never show a logistics company.
    const TradeCellText::LogisticsMap noLogistics;
    const TradeCellText texts(m_userType, noLogistics);
    const TradeRowFilter filter(texts);
    TradeRowList rows;
    rows.reserve(size_t(orders.size()));
    // Each order leaves the list as its row is made, so a long list is not held twice.
    while (!orders.isEmpty()) {
        rows.push_back(std::make_unique<TradeRow>(orders.takeFirst()));
        filter.Prepare(*rows.back());
    }
    QMutexLocker lock(&m_mutex);
    m_rows = std::move(rows);
    m_success = success;
}

} // namespace trade
} // namespace Zentrova
