#pragma once

#include "common/utils/DownloadThreadBase.h"

#include <QDateTime>
#include <QScopedPointer>

namespace Zentrova {
namespace network {
namespace http {
class SyncHttpRequest;
}
} // namespace network

namespace trade {

class OrderFetcher;
class ZekSearchOrder;

// The merchant's download by order states and a time range, one per task:
// page after page of the matching order numbers, and each order fetched in
// whatever state it is and saved. A failed page ends it with the platform's
// reason as the state text.
class OrderSearchThread : public utils::DownloadThreadBase
{
    Q_OBJECT

public:
    OrderSearchThread();
    ~OrderSearchThread() override;

    // Bits of ZekSearchOrder::StateBit; set before the task starts.
    void SetSearch(int states, const QDateTime &start, const QDateTime &end);

signals:
    // The first page's total: how many orders the download fetches.
    void TotalFound(int total);
    void OrderSaved(qint64 orderId);

protected:
    void RunTask() override;
    void AbortRequest() override;

private:
    // Each number the last page added after the known ones; answers how
    // many were saved.
    int DownloadNew(int known, int &failed);

    QScopedPointer<network::http::SyncHttpRequest> m_exchange;
    QScopedPointer<ZekSearchOrder> m_search;
    QScopedPointer<OrderFetcher> m_fetcher;
    int m_states = 0;
    QDateTime m_start;
    QDateTime m_end;
};

} // namespace trade
} // namespace Zentrova
