#pragma once

#include "support/FakeNetworkEnvironment.h"
#include "support/FakeOrderService.h"
#include "trade/TradeDbEnv.h"

#include <QScopedPointer>

namespace Zentrova {
namespace test {

// The order requests' world: the fake gateway and service server with one
// shop's orders on them, checking the order plug-in's secret; the order
// database of a logged-in user in a temporary application folder; and the
// order plug-in's user record.
class TradeRequestEnv
{
public:
    static const QByteArray Token;
    static const QByteArray AppKey;
    static const QByteArray OrderSecret;
    // The goods plug-in's secret, which the order methods must refuse.
    static const QByteArray GoodsSecret;
    static const qint64 VenderId;

    bool Start();
    // The application's province list, which the order view's search strip reads.
    bool InstallAddressList();
    // The order plug-in's user record, signing with secret.
    static void SetUser(const QByteArray &secret = OrderSecret, int model = 0);

    FakeNetworkEnvironment &Network() { return m_network; }
    FakeOpenPlatformGateway &Gateway() { return m_network.Gateway(); }
    FakeServiceServer &ServiceServer() { return m_network.ServiceServer(); }
    FakeOrderService &Orders() { return *m_orders; }
    TradeDbEnv &Db() { return *m_db; }
    // What each test starts from: a new order service without orders,
    // no calls noted, the order database of a new user with its tables.
    bool Reset();
    // The download queue of the order database.
    QList<qint64> Queue() const;
    // Orders first, first + 1, ... stored unshipped (state 0) and waiting on
    // the order service; false when one was not stored.
    bool StoreWaitingOrders(qint64 first, int count);
    // The order's state in the order database.
    int StoredState(qint64 orderId) const;
    // The operation ids of the usage counts the service server received.
    QList<int> StatisticsSent();

private:
    FakeNetworkEnvironment m_network;
    QScopedPointer<FakeOrderService> m_orders;
    QScopedPointer<TradeDbEnv> m_db;
};

} // namespace test
} // namespace Zentrova
