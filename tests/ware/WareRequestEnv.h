#pragma once

#include "support/WareDbEnv.h"
#include "support/FakeMarketplace.h"
#include "support/FakeNetworkEnvironment.h"

#include <QScopedPointer>

namespace Zentrova {
namespace test {

// The goods requests' world: the fake gateway and service server with one
// marketplace shop on them, the goods database of a logged-in user in a
// temporary application folder, and the plug-in's user record.
class WareRequestEnv
{
public:
    static const QByteArray Token;
    static const QByteArray AppKey;
    static const QByteArray PluginSecret;
    // Hubnest's own secret, which the goods requests must not use.
    static const QByteArray HubnestSecret;

    WareRequestEnv();

    bool Start();
    // The plug-in's user record with model as merchant model; flashSale 8
    // makes a flash-sale merchant.
    static void SetUser(int model, int flashSale = 0);

    FakeNetworkEnvironment &Network() { return m_network; }
    FakeOpenPlatformGateway &Gateway() { return m_network.Gateway(); }
    FakeMarketplace &Market() { return *m_market; }
    WareDbEnv &Db() { return *m_db; }
    // What each test starts from: no calls noted, no failures set and the
    // marketplace's methods installed again.
    void ResetMarket();
    // The ware ids that the ware reads asked for, in order.
    QList<qint64> WareGetIds();
    // A file of data in the current user's pictures folder.
    QString WriteImage(const QString &name, const QByteArray &data) const;

private:
    FakeNetworkEnvironment m_network;
    QScopedPointer<FakeMarketplace> m_market;
    QScopedPointer<WareDbEnv> m_db;
};

} // namespace test
} // namespace Zentrova
