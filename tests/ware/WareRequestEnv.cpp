/*
 * Puts together the fake surroundings that goods requests run in. Start has to succeed before
 * Market, Db, ResetMarket or WriteImage is used, because it creates the objects they dereference.
 * It does not fill the plug-in's user record; SetUser does that separately. Calls gather in the
 * gateway until ResetMarket clears them, and WareGetIds reads them back from there.
 */
#include "WareRequestEnv.h"

#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/core/UserInfo.h"
#include "common/network/config/NetworkConfig.h"
#include "common/utils/HubnestHelp.h"
#include "support/FakeApiCall.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace Zentrova {
namespace test {

const QByteArray WareRequestEnv::Token("plugin-token-77");
const QByteArray WareRequestEnv::AppKey("plugin-key");
// Given to the marketplace in Start and to the user record in SetUser, so both sides hold the same
// value.
const QByteArray WareRequestEnv::PluginSecret("plugin-secret-5a");
const QByteArray WareRequestEnv::HubnestSecret("hubnest-secret-9c");

WareRequestEnv::WareRequestEnv()
{
}

// The network folder first, its network.ini read at once: the goods
// database's folder then becomes the application folder, where the pictures
// folder is too.
bool WareRequestEnv::Start()
{
    utils::HubnestHelp *hubnest = utils::HubnestHelp::Instance();
    // Without a current user this stops before the network is started, as the ids below are set on
    // that user.
    if (!hubnest->GetCurrentUser() || !m_network.Start())
        return false;
    network::config::NetworkConfig::Instance();
    hubnest->SetAppSecret(HubnestSecret);
    hubnest->GetCurrentUser()->SetVenderId(7001);
    hubnest->GetCurrentUser()->SetShopId(8001);
    m_market.reset(new FakeMarketplace(m_network.Gateway(), &m_network.ServiceServer()));
    m_market->SetAppSecret(PluginSecret);
    m_market->ServePictures(m_network.Gateway().Http());
    m_db.reset(new WareDbEnv);
    // The tables are created only once the environment is valid, since the manager's database
    // belongs in its folder.
    return m_db->IsValid() && ware::database::WareDBMgr::Instance()->GetWareDb()->CreateTables();
}

void WareRequestEnv::SetUser(int model, int flashSale)
{
    core::plugin::PLUGIN_USER_INFO info;
    info.access_token = Token;
    info.app_key = AppKey;
    info.app_secret_key = PluginSecret;
    info.model = model;
    info.flash_sale = flashSale;
    ware::UserInfo::Instance()->SetUserInfo(info);
}

void WareRequestEnv::ResetMarket()
{
    m_network.Gateway().ClearCalls();
    m_market->ClearFailures();
    m_market->Install();
}

QList<qint64> WareRequestEnv::WareGetIds()
{
    QList<qint64> ids;
    // ware_id is expected as a JSON string: "123" gives 123, while a JSON number would give 0.
    for (const FakeApiCall &call : m_network.Gateway().CallsOf("zeltro.ware.get"))
        ids << QJsonDocument::fromJson(call.paramJson).object().value("ware_id").toString().toLongLong();
    return ids;
}

QString WareRequestEnv::WriteImage(const QString &name, const QByteArray &data) const
{
    const QString path = QDir(m_db->ImagesDir()).filePath(name);
    QFile file(path);
    // The path is returned only if every byte was accepted; a failed open or a short write gives a
    // null string. An existing file of that name is replaced.
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size() ? path : QString();
}

} // namespace test
} // namespace Zentrova
