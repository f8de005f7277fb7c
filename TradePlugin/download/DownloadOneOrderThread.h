#pragma once

#include "common/utils/DownloadThreadBase.h"

#include <QScopedPointer>

namespace Zentrova {
namespace network {
namespace http {
class SyncHttpRequest;
}
} // namespace network

namespace utils {
namespace entity {
class OrderDataEntity;
}
} // namespace utils

namespace trade {

class OrderFetcher;

// The manual download's worker: one order per task (the task id), fetched
// in whatever state it is, stored over a stored copy, state included, and
// stored also without items. The state text it ends with is "下载成功" or
// the reason it failed.
class DownloadOneOrderThread : public utils::DownloadThreadBase
{
    Q_OBJECT

public:
    DownloadOneOrderThread();
    ~DownloadOneOrderThread() override;

    // The longest wait for each answer; the platform's own limits until set.
    void SetTimeOut(int milliseconds);

signals:
    // The order stored; the receiver owns the record.
    void AddOrder(Zentrova::utils::entity::OrderDataEntity *pOrderData);

protected:
    void RunTask() override;
    void AbortRequest() override;

private:
    QString FailureText() const;

    QScopedPointer<network::http::SyncHttpRequest> m_exchange;
    // Made in the worker's thread at its first task.
    QScopedPointer<OrderFetcher> m_fetcher;
    int m_timeOutMs = 0;
};

} // namespace trade
} // namespace Zentrova
