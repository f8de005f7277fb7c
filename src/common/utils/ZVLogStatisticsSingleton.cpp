/*
 * Sends usage counts through a single request object, created at the first send, reused afterwards
 * and deleted with the singleton. AddLogStatistics wraps its three numbers in one item and goes
 * through SendStatistics, so both entries share that object.
 */
#include "common/utils/ZVLogStatisticsSingleton.h"

namespace Zentrova {
namespace utils {

ZVLogStatisticsSingleton::~ZVLogStatisticsSingleton()
{
    delete m_request;
}

void ZVLogStatisticsSingleton::AddLogStatistics(int categoryId, int operationId, int times)
{
    network::request::LogStatisticsItem item;
    item.insert(QStringLiteral("categoryId"), categoryId);
    item.insert(QStringLiteral("operationId"), operationId);
    item.insert(QStringLiteral("times"), times);
    SendStatistics({item});
}

void ZVLogStatisticsSingleton::SendStatistics(const QList<network::request::LogStatisticsItem> &items)
{
    if (!m_request)
        m_request = new network::request::ZVLogStatistics;
    // The items must be set before the start, as the object is reused from the previous send.
    m_request->SetStatistics(items);
    m_request->StartRequest();
}

} // namespace utils
} // namespace Zentrova
