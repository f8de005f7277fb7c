#pragma once

#include <QHash>
#include <QList>
#include <QScopedPointer>
#include <QString>

#include <functional>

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

class ZekOrderDownload;
class ZekOrderPrintDataGet;
class ZekWareSkuGet;

// One order from the platform into the order database: the order with its
// lines, coupons and consignee, its print data and the attribute text of
// each line's SKU, saved as one record. Used by one worker thread, whose
// exchange carries every request, so that a stop can cut any of them short.
class OrderFetcher
{
public:
    enum Result
    {
        Saved,
        // The platform has no such order in the state asked for.
        Missing,
        // No answer, a refused one, or the record was not saved; the reason
        // is in GetError.
        Failed
    };

    explicit OrderFetcher(network::http::SyncHttpRequest &exchange);
    ~OrderFetcher();

    // The longest wait for each answer; the platform's own limits until set.
    void SetTimeOut(int milliseconds);
    // Whether a saved or missing order leaves the download queue, the saved
    // one in the same transaction as its record.
    void SetDequeue(bool dequeue);
    // state: the state the order must be in; empty for any.
    Result Download(qint64 orderId, const QString &state);
    QString GetError() const;
    // Each order in turn while stopped says no; onSaved hears of each one
    // saved. Answers how many were saved; failed counts those that were not
    // and were not missing either.
    int DownloadEach(const QList<qint64> &orderIds, const QString &state, const std::function<bool()> &stopped,
                     const std::function<void(qint64)> &onSaved, int &failed);

private:
    bool FetchOrder(qint64 orderId, const QString &state, utils::entity::OrderDataEntity &record, bool &missing);
    bool FetchPrintData(qint64 orderId, utils::entity::OrderDataEntity &record);
    bool FetchAttributes(utils::entity::OrderDataEntity &record);
    bool Save(utils::entity::OrderDataEntity &record);
    int TimeOut(int platformMs) const;

    network::http::SyncHttpRequest &m_exchange;
    QScopedPointer<ZekOrderDownload> m_download;
    QScopedPointer<ZekOrderPrintDataGet> m_printData;
    QScopedPointer<ZekWareSkuGet> m_sku;
    // In front of the process's cache: a worker asks it once per SKU.
    QHash<qint64, QString> m_attributes;
    int m_timeOutMs = 0;
    bool m_dequeue = false;
    QString m_error;
};

} // namespace trade
} // namespace Zentrova
