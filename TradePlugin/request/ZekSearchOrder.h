#pragma once

#include "TradePlugin/request/ZekRequestBase.h"

#include <QDateTime>
#include <QList>
#include <QStringList>

namespace Zentrova {
namespace trade {

// One page of the order numbers that match a set of order states and, when
// set, a time range. The numbers of every page run since BeforeRequest
// collect in GetOrderIds.
class ZekSearchOrder : public ZekRequestBase
{
    Q_OBJECT

public:
    // The bits of the order states, as SetOrderStates takes them.
    enum StateBit
    {
        WaitSellerStockOut = 1,
        SendToDistributionCenter = 2,
        DistributionCenterReceived = 4,
        WaitGoodsReceiveConfirm = 8,
        ReceiptsConfirm = 16,
        Finished = 32,
        TradeCanceled = 64,
        Locked = 128,
        WaitSellerDelivery = 256
    };

    explicit ZekSearchOrder(QObject *parent = nullptr);

    void SetPage(int page);
    void SetPageSize(int pageSize);
    void SetOrderStates(int states);
    // Also turns the range on.
    void SetDateRange(const QDateTime &start, const QDateTime &end);
    QList<qint64> GetOrderIds() const;
    int GetOrderTotal() const;
    bool IsAllFetched() const;

    // The platform's names of the bits set, in the order of the bits.
    static QStringList StateNames(int states);

    void BeforeRequest() override;
    QByteArray GetMethod() const override;
    QByteArray GetParamJson() const override;
    bool RequstResult(network::http::HTTP_RETURN_STATE state,
                      const network::http::HTTP_RETURN_RESULT &result) override;

private:
    QList<qint64> m_orderIds;
    int m_page = 1;
    int m_pageSize = 40;
    int m_orderStates = WaitSellerStockOut;
    QDateTime m_startTime;
    QDateTime m_endTime;
    bool m_dateRangeOn = false;
    int m_orderTotal = 0;
    bool m_allFetched = false;
};

} // namespace trade
} // namespace Zentrova
