#pragma once

#include "TradePlugin/request/EtmsWaybillSendInfo.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>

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

// Ships orders with the marketplace's express service: the merchant's
// contract code, waybill numbers in runs of at most 100, each number stored
// with its order, and each order's parcel data sent to the service. A parcel
// refused for its amount ("金额不符") is sent once more with the amount
// payable the service server gives. Blocking: run it in a worker, whose
// stop aborts the exchange the requests share.
class LangangExpress
{
    Q_DECLARE_TR_FUNCTIONS(LangangExpress)

public:
    explicit LangangExpress(network::http::SyncHttpRequest &exchange);

    static const int ExpressId;
    static const int MaxRun;

    struct Outcome
    {
        qint64 orderId = 0;
        QString waybill;
        bool sent = false;
        // Why the parcel was not sent.
        QString error;
    };

    // One run of MaxRun for each full hundred, then one for the rest.
    static QList<int> RunSizes(int count);

    // False with error when the contract code or the numbers could not be
    // had; then no parcel was sent.
    bool Run(const QList<qint64> &orderIds, QList<Outcome> &outcomes, QString &error);
    // Asked between orders: the orders left are not shipped.
    void RequestStop();

private:
    bool FetchContractCode(QString &code, QString &error);
    bool FetchNumbers(int count, const QString &code, QStringList &numbers, QString &error);
    Outcome Ship(qint64 orderId, const QString &waybill, const QString &code);
    static EtmsWaybillSendInfo ParcelOf(const utils::entity::OrderDataEntity &order);
    // Sends the parcel; on "金额不符" once more with the amount payable.
    bool Send(EtmsWaybillSendInfo info, QString &error);
    bool FetchAmountPayable(const QString &orderId, float &amount, QString &error);

    network::http::SyncHttpRequest &m_exchange;
    std::atomic<bool> m_stop{false};
};

} // namespace trade
} // namespace Zentrova
