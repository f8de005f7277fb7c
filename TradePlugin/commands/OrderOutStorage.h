#pragma once

#include <QCoreApplication>
#include <QList>
#include <QString>

#include <atomic>
#include <functional>

namespace Zentrova {
namespace network {
namespace http {
class SyncHttpRequest;
}
} // namespace network

namespace trade {

// Ships the checked orders one by one with the request of the merchant's
// user type, waiting for each answer at most a minute, and stores each
// order's state and, when shipped, the waybill it shipped with. Also the
// overseas out-storage and the update of one order's waybill. Blocking:
// run it in a worker, whose stop aborts the exchange the requests share.
class OrderOutStorage
{
    Q_DECLARE_TR_FUNCTIONS(OrderOutStorage)

public:
    static const int WaitMs = 60000;

    struct Outcome
    {
        qint64 orderId = 0;
        // An order state; 0 when no answer came.
        int state = 0;
        QString waybill;
        QString error;
    };
    // Hears each order's outcome once it is stored.
    typedef std::function<void(const Outcome &)> Listener;

    OrderOutStorage(int userType, network::http::SyncHttpRequest &exchange);

    void SetListener(const Listener &listener);
    // A row that already holds a waybill ships with its own. False with
    // error, and nothing sent, when the user type has no out-storage.
    bool Ship(const QList<qint64> &orderIds, int logisticsId, const QString &firstWaybill,
              const QString &templateName, QList<Outcome> &outcomes, QString &error);
    QList<Outcome> ShipOverseas(const QList<qint64> &orderIds);
    // False with error when the marketplace refused or the user type has no update.
    bool UpdateWaybill(qint64 orderId, int logisticsId, const QString &waybill, QString &error);
    // Asked from any thread: the orders left are not shipped.
    void RequestStop();

private:
    // Each order in turn: send ships it, its request's receiver fills outcome,
    // and send answers the company to store with (-1: none).
    QList<Outcome> ShipEach(const QList<qint64> &orderIds, Outcome &outcome, const std::function<int(qint64)> &send);
    // The outcome stored and heard: the state, and the waybill of a shipped order.
    void Store(const Outcome &outcome, int logisticsId);
    bool IsStopped() const;

    int m_userType = 0;
    network::http::SyncHttpRequest &m_exchange;
    Listener m_listener;
    std::atomic<bool> m_stop{false};
};

} // namespace trade
} // namespace Zentrova
