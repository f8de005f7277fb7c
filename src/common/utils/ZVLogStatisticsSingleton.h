#pragma once

#include "common/network/request/ZVLogStatistics.h"
#include "base/CSingleton.h"

namespace Zentrova {
namespace utils {

// Counts uses of features on the service server; every call sends at once.
class ZVLogStatisticsSingleton : public CSingleton<ZVLogStatisticsSingleton>
{
    friend class CSingleton<ZVLogStatisticsSingleton>;

public:
    void AddLogStatistics(int categoryId, int operationId, int times);
    void SendStatistics(const QList<network::request::LogStatisticsItem> &items);

private:
    ZVLogStatisticsSingleton() = default;
    ~ZVLogStatisticsSingleton() override;

    network::request::ZVLogStatistics *m_request = nullptr;
};

} // namespace utils
} // namespace Zentrova
