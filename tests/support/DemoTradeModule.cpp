/*
 * Brings the order plug-in up inside the test's own process. Load() first points the shared paths,
 * database root and current user at the demo merchant, then loads the library and hands the
 * merchant's record to its root object. The destructor resets the uid and the path override,
 * because that state outlives this object.
 */
#include "support/DemoTradeModule.h"

#include "common/core/plugin/Plugin.h"
#include "common/network/config/AppPaths.h"
#include "common/utils/HubnestHelp.h"
#include "database/DatabaseManage.h"
#include "platform/hubnest/CurrentUser.h"

namespace Zentrova {
namespace test {

namespace {

const char kDemoUid[] = "zentrova_demo";

} // namespace

DemoTradeModule::~DemoTradeModule()
{
    if (hubnest::CurrentUser *user = utils::HubnestHelp::Instance()->GetCurrentUser())
        user->SetUid(QString());
    network::config::OverrideAppDirPath(QString());
}

bool DemoTradeModule::Load(const QString &appDir, int model)
{
    network::config::OverrideAppDirPath(appDir);
    database::DatabaseManage::Instance()->SetRootDir(appDir);
    database::DatabaseManage::Instance()->Initialization(QLatin1String(kDemoUid));
    hubnest::CurrentUser *user = utils::HubnestHelp::Instance()->GetCurrentUser();
    if (!user)
        return false;
    user->SetUid(QLatin1String(kDemoUid));
    m_loader.reset(new QPluginLoader(appDir + QStringLiteral("/plugin/订单管理/Trade.so")));
    // A library that loads can still fail here, when its root object is not a core Plugin.
    if (!m_loader->load() || !Plugin())
        return false;
    core::plugin::PLUGIN_USER_INFO info;
    info.access_token = "sandbox-token-101";
    info.app_key = "sandbox-trade-key";
    info.app_secret_key = "sandbox-trade-secret";
    info.vender_id = 10001;
    info.model = model;
    Plugin()->SetUserInfo(info);
    return true;
}

QString DemoTradeModule::ErrorString() const
{
    return m_loader ? m_loader->errorString() : QString();
}

core::plugin::Plugin *DemoTradeModule::Plugin() const
{
    // instance() gives the same root object on each call, so later callers get the one whose
    // record Load() set.
    return m_loader ? qobject_cast<core::plugin::Plugin *>(m_loader->instance()) : nullptr;
}

} // namespace test
} // namespace Zentrova
