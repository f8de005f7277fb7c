#include "TradePlugin/table/TradeListLoadThread.h"

#include "TradePlugin/Database/TradeDatabaseMgr.h"

namespace Zentrova {
namespace trade {

TradeListLoadThread::TradeListLoadThread(const QString &sql, const QVariantList &values, TradeRowList dropped,
                                         QObject *parent)
    : QThread(parent)
    , m_sql(sql)
    , m_values(values)
    , m_dropped(std::move(dropped))
{
}

TradeListLoadThread::~TradeListLoadThread()
{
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
    TradeRowList rows;
    rows.reserve(size_t(orders.size()));
    while (!orders.isEmpty())
        rows.push_back(std::make_unique<TradeRow>(orders.takeFirst()));
    QMutexLocker lock(&m_mutex);
    m_rows = std::move(rows);
    m_success = success;
}

} // namespace trade
} // namespace Zentrova
