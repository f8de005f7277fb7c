/*
 * Joins the fake network, the fake order service and a real order database into one setting for
 * request tests. Start() runs once, sets the process-wide user and secrets, and ends in Reset(),
 * which can then be repeated before each test. Orders() and Db() dereference pointers that are
 * filled only by Start(), so it has to succeed before they are used.
 */
#include "TradeRequestEnv.h"

#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/Database/entity/OrderDataEntity.h"
#include "TradePlugin/core/UserInfo.h"
#include "common/network/config/NetworkConfig.h"
#include "common/utils/HubnestHelp.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QFile>

namespace Zentrova {
namespace test {

const QByteArray TradeRequestEnv::Token("trade-token-31");
const QByteArray TradeRequestEnv::AppKey("trade-key");
const QByteArray TradeRequestEnv::OrderSecret("trade-secret-7d");
const QByteArray TradeRequestEnv::GoodsSecret("goods-secret-4e");
const qint64 TradeRequestEnv::VenderId = 7002;

// The network folder first, its network.ini read at once: the order
// database's folder then becomes the application folder.
bool TradeRequestEnv::Start()
{
    utils::HubnestHelp *hubnest = utils::HubnestHelp::Instance();
    // The user is checked first because its vender id is set below; without one the network is not
    // even started.
    if (!hubnest->GetCurrentUser() || !m_network.Start())
        return false;
    network::config::NetworkConfig::Instance();
    hubnest->SetAppSecret(GoodsSecret);
    hubnest->GetCurrentUser()->SetVenderId(VenderId);
    // The gateway as a whole gets the goods secret, while Reset() gives the order service its own,
    // so the two kinds of call are told apart by their signature.
    m_network.Gateway().SetAppSecret(GoodsSecret);
    SetUser();
    m_db.reset(new TradeDbEnv);
    return m_db->IsValid() && Reset();
}

void TradeRequestEnv::SetUser(const QByteArray &secret, int model)
{
    core::plugin::PLUGIN_USER_INFO info;
    info.access_token = Token;
    info.app_key = AppKey;
    info.app_secret_key = secret;
    info.model = model;
    trade::UserInfo::Instance()->SetUserInfo(info);
}

bool TradeRequestEnv::InstallAddressList()
{
    const QString config = m_network.AppDir() + QStringLiteral("/config");
    const QString file = config + QStringLiteral("/addressList.ini");
    // QFile::copy() does not overwrite, so an earlier copy has to go first. The result is ignored
    // because remove() also returns false when there was no file.
    QFile::remove(file);
    return QDir().mkpath(config) && QFile::copy(AppDir() + QStringLiteral("/config/addressList.ini"), file);
}

bool TradeRequestEnv::Reset()
{
    // Destroys the old service before the new one is built on the same gateway and server; a
    // single reset(new ...) would let both exist at once. References taken from Orders() earlier
    // are invalid from here on.
    m_orders.reset();
    m_orders.reset(new FakeOrderService(m_network.Gateway(), m_network.ServiceServer()));
    m_orders->SetAppSecret(OrderSecret);
    m_network.Gateway().ClearCalls();
    m_network.ServiceServer().ClearCalls();
    // The user changes before InitTables(), so that the tables are created in the new user's
    // database.
    m_db->UseNewUser();
    return database::TradeDatabaseMgr::Instance()->InitTables();
}

QList<qint64> TradeRequestEnv::Queue() const
{
    QList<qint64> ids;
    database::TradeDatabaseMgr::Instance()->GetTradeDb()->LoadDownloadQueue(ids);
    return ids;
}

bool TradeRequestEnv::StoreWaitingOrders(qint64 first, int count)
{
    for (int i = 0; i < count; ++i) {
        utils::entity::OrderDataEntity order;
        order.SetOrderId(first + i);
        order.SetOrderState(0);
        bool existed = false;
        // Stops at the first order that is not stored; the earlier ones stay both in the database
        // and on the service.
        if (!database::TradeDatabaseMgr::Instance()->GetTradeDb()->SaveOrder(&order, existed, false))
            return false;
        // With first 500 and count 3 the ids are 500, 501 and 502, and the indexes passed along
        // are 0, 1 and 2.
        m_orders->AddOrder(FakeOrderService::WaitingOrder(first + i, i));
    }
    return true;
}

int TradeRequestEnv::StoredState(qint64 orderId) const
{
    // toInt() also gives 0 for a null value, the same number as the unshipped state, so 0 alone
    // does not prove that the order is stored.
    return m_db->Scalar(QStringLiteral("SELECT order_state FROM order_data WHERE order_id = %1").arg(orderId)).toInt();
}

QList<int> TradeRequestEnv::StatisticsSent()
{
    QList<int> operations;
    // One call may carry several entries; they are flattened in call order, and a call without the
    // list adds nothing.
    for (const auto &call : ServiceServer().CallsOf("zentrova.log.statistics")) {
        for (const QVariant &item : call.ParamJsonObject().value(QStringLiteral("logStatistics")).toList())
            operations << item.toMap().value(QStringLiteral("operationId")).toInt();
    }
    return operations;
}

} // namespace test
} // namespace Zentrova
