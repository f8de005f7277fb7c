#pragma once

#include <QHash>
#include <QScopedPointer>
#include <QString>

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
        // Saved over the stored copy.
        Updated,
        // The platform has no such order in the state asked for.
        Missing,
        // A QSAL order (type 25) of a QSA merchant, which only the merchant's
        // back office handles: not stored.
        Skipped,
        // No answer, a refused one, or the record was not saved; the reason,
        // naming the order, is in GetError, the step in GetFailedStep.
        Failed
    };

    // Where a failed download stopped.
    enum Step
    {
        OrderStep,
        PrintDataStep,
        // The order has no lines (refused by the automatic download only).
        ItemsStep,
        AttributesStep,
        SaveStep
    };

    explicit OrderFetcher(network::http::SyncHttpRequest &exchange);
    ~OrderFetcher();

    // The longest wait for each answer; the platform's own limits until set.
    void SetTimeOut(int milliseconds);
    // The automatic download's rules: a saved, missing or skipped order
    // leaves the download queue (the saved one in the same transaction as
    // its record), a stored order keeps its state and an order without
    // items is refused. Either way a QSA merchant's QSAL order is skipped.
    void SetAutomatic(bool automatic);
    // state: the state the order must be in; empty for any.
    Result Download(qint64 orderId, const QString &state);
    QString GetError() const;
    Step GetFailedStep() const;
    // The record the last download saved, for the caller to keep; null after
    // any other result.
    utils::entity::OrderDataEntity *TakeRecord();

private:
    Result Fetch(qint64 orderId, const QString &state, utils::entity::OrderDataEntity &record);
    bool FetchOrder(qint64 orderId, const QString &state, utils::entity::OrderDataEntity &record, bool &missing);
    bool FetchPrintData(qint64 orderId, utils::entity::OrderDataEntity &record);
    bool FetchAttributes(utils::entity::OrderDataEntity &record);
    void KeepInsuredValue(utils::entity::OrderDataEntity &record) const;
    bool IsSkipped(const utils::entity::OrderDataEntity &record) const;
    bool Save(utils::entity::OrderDataEntity &record, bool &existed);
    int TimeOut(int platformMs) const;

    network::http::SyncHttpRequest &m_exchange;
    QScopedPointer<ZekOrderDownload> m_download;
    QScopedPointer<ZekOrderPrintDataGet> m_printData;
    QScopedPointer<ZekWareSkuGet> m_sku;
    // In front of the process's cache: a worker asks it once per SKU.
    QHash<qint64, QString> m_attributes;
    int m_timeOutMs = 0;
    bool m_automatic = false;
    QString m_error;
    Step m_failedStep = OrderStep;
    QScopedPointer<utils::entity::OrderDataEntity> m_record;
};

} // namespace trade
} // namespace Zentrova
