#pragma once

#include "TradePlugin/request/ZekRequestBase.h"

#include <QDateTime>
#include <QList>

namespace Zentrova {
namespace trade {

// The numbers of the orders waiting for out-storage that changed in a time
// window, from the makers' service server. Each run writes the numbers not
// yet written to the download queue of the order database, those of its own
// page and of earlier pages whose write failed. Mode 0 asks once for the
// changes; mode 1 (the full download) pages until done.
class ZekOrderIncrementSearch : public ZekRequestBase
{
    Q_OBJECT

public:
    explicit ZekOrderIncrementSearch(QObject *parent = nullptr);

    void SetMode(int mode);
    void SetTimeWindow(const QDateTime &start, const QDateTime &end);
    bool IsDone() const;
    int GetPage() const;
    QDateTime GetEndTime() const;
    // ids gets the numbers collected, the request an empty list.
    void TakeOrderIds(QList<qint64> &ids);

    void BeforeRequest() override;
    QByteArray GetMethod() const override;
    QByteArray GetParamJson() const override;
    QString GetServerUrl() const override;
    QByteArray GetVersion() const override;
    bool RequstResult(network::http::HTTP_RETURN_STATE state,
                      const network::http::HTTP_RETURN_RESULT &result) override;

private:
    bool ReadPage(const QVariant &json);
    void QueueOrderIds();

    int m_mode = 0;
    int m_page = 1;
    QDateTime m_startTime;
    QDateTime m_endTime;
    QList<qint64> m_orderIds;
    // The first m_queued numbers of m_orderIds are in the download queue.
    int m_queued = 0;
    bool m_done = false;
};

} // namespace trade
} // namespace Zentrova
