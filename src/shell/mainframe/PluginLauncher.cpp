/*
 * Decides what a click on a category or a plug-in leads to and leaves the window work to
 * PluginLaunchView. ClickCategory either returns the plug-ins to choose from or passes the first
 * one to LaunchPlugin, which activates an open window, shows the authorisation page or opens the
 * plug-in. AuthFinished, NewFeaturesDue and RecordWebLoad serve the stages after that. Plug-ins
 * are looked up in PluginManager by id each time; the launcher itself keeps only a reference to
 * the view, which must outlive it.
 */
#include "shell/mainframe/PluginLauncher.h"

#include "common/utils/KDLogOperateSingleton.h"
#include "common/utils/ZLog.h"
#include "common/utils/ZVLogStatisticsSingleton.h"
#include "shell/mainframe/NewFeaturesMark.h"
#include "shell/mainframe/PluginLaunchView.h"
#include "shell/plugin/PluginManager.h"
#include "shell/plugin/request/ZVTradePrivilege.h"

namespace Zentrova {
namespace mainframe {

using Plugin::PluginManager;

namespace {

const int kLaunchStatisticsCategory = 1;
// The three operation bases are 1000 apart and the plug-in id is added to them: plug-in 12 reports
// 201012, 202012 or 203012. Ids below 1000 stay within their own block.
const int kPluginAuthorisedOperation = 201000;
const int kWebPluginLoadedOperation = 202000;
const int kWebPluginFailedOperation = 203000;
const int kAuthorisedLogCode = 2;
const int kWebPluginLoaded = 1;

void SendLaunchStatistics(int operationId)
{
    utils::ZVLogStatisticsSingleton::Instance()->AddLogStatistics(kLaunchStatisticsCategory, operationId, 1);
}

} // namespace

PluginLauncher::PluginLauncher(PluginLaunchView &view)
    : m_view(view)
{
}

QString PluginLauncher::TradeCategoryName()
{
    return QStringLiteral("交易管理");
}

QString PluginLauncher::NoTradePrivilegeText()
{
    return QStringLiteral("您没有交易管理权限！<br>需要主账号在商家后台中设置。");
}

PluginLauncher::ClickDecision PluginLauncher::ClickCategory(const QString &categoryName)
{
    ClickDecision decision;
    // The name is compared first, so the blocking privilege request is made for this one category
    // alone.
    if (categoryName == TradeCategoryName() && !HasTradePrivilege()) {
        decision.action = NoTradePrivilege;
        decision.errorText = NoTradePrivilegeText();
        return decision;
    }
    PluginManager *manager = PluginManager::Instance();
    decision.plugins = manager->GetSubscribePlugin(categoryName);
    const PluginManager::PluginCategoryPtr category = manager->FindCategory(categoryName);
    // A category that is not found is treated like one with several choices: the caller gets the
    // list, even if it is empty.
    if (!category || !category->single_choice) {
        decision.action = ShowChoices;
        return decision;
    }
    // A single-choice category without plug-ins launches nothing, and the decision keeps its
    // initial action.
    if (decision.plugins.isEmpty())
        return decision;
    decision.action = LaunchedFirst;
    // The launch result is dropped; the action says LaunchedFirst even when nothing opened, and
    // the caller learns of an error through errorText.
    LaunchPlugin(decision.plugins.first()->id, decision.errorText);
    return decision;
}

bool PluginLauncher::HasTradePrivilege()
{
    Plugin::request::ZVTradePrivilege privilege;
    // A request that fails or times out counts as no privilege, so the category stays closed when
    // the server cannot be reached.
    return privilege.StartSyncRequest(TradePrivilegeTimeoutMs) && privilege.HasPrivilege();
}

PluginLauncher::LaunchResult PluginLauncher::LaunchPlugin(int nPluginId, QString &strErrorMsg)
{
    const core::plugin::PluginInfoPtr info = PluginManager::Instance()->FindPluginInfo(nPluginId);
    if (!info) {
        ZLOG_WARN("main", QStringLiteral("Plugin %1 is not in the catalogue, nothing opens").arg(nPluginId));
        return UnknownPlugin;
    }
    ZLOG_INFO("main", QStringLiteral("Open Plugin %1").arg(info->name));
    // Comes before the authorisation check, so a plug-in that is already open is brought forward
    // without being asked about again.
    if (ActivateOpenWindow(info->name))
        return WindowActivated;
    switch (PluginManager::Instance()->IsAuth(nPluginId, strErrorMsg)) {
    case PluginManager::AuthNeeded:
        m_view.OpenAuthPage(nPluginId);
        ZLOG_INFO("main", QStringLiteral("Show Auth Page for Plugin %1").arg(info->name));
        return AuthPageShown;
    case PluginManager::Authorised:
        return OpenAuthorised(nPluginId);
    // Neither authorised nor in need of authorisation: nothing opens, and strErrorMsg keeps what
    // IsAuth put there for the caller to show.
    default:
        return NotOpened;
    }
}

PluginLauncher::LaunchResult PluginLauncher::OpenAuthorised(int nPluginId)
{
    // The view itself tells the kinds apart: false means a native plug-in for which nothing was
    // opened yet, so going on to the native call does not open it twice.
    if (m_view.OpenWebPlugin(nPluginId))
        return WebOpened;
    m_view.OpenNativePlugin(nPluginId);
    return NativeOpened;
}

bool PluginLauncher::ActivateOpenWindow(const QString &name)
{
    if (!m_view.HasPluginWindow(name))
        return false;
    m_view.ActivateWindow(name);
    LogActivated(name);
    return true;
}

void PluginLauncher::LogActivated(const QString &name)
{
    ZLOG_INFO("main", QStringLiteral("Plugin %1 is already exist, active it.").arg(name));
}

QString PluginLauncher::PluginName(int nPluginId)
{
    const core::plugin::PluginInfoPtr info = PluginManager::Instance()->FindPluginInfo(nPluginId);
    return info ? info->name : QString();
}

bool PluginLauncher::IsWebPlugin(int nPluginId)
{
    const core::plugin::PluginInfoPtr info = PluginManager::Instance()->FindPluginInfo(nPluginId);
    // An unknown id is not a web plug-in; a known one counts as web for every dev_type other than
    // NativePlugin.
    return info && info->dev_type != core::plugin::PluginInfo::NativePlugin;
}

void PluginLauncher::RecordAuthorised(int nPluginId)
{
    const core::plugin::PluginInfoPtr info = PluginManager::Instance()->FindPluginInfo(nPluginId);
    // An authorisation is recorded even if the plug-in has left the catalogue, then with category
    // 0.
    utils::KDLogOperateSingleton::Instance()->LogOperate(nPluginId, kAuthorisedLogCode, info ? info->category_id : 0);
    SendLaunchStatistics(kPluginAuthorisedOperation + nPluginId);
}

bool PluginLauncher::AuthFinished(int nPluginId, const QString &strErrorMsg)
{
    const QString name = PluginName(nPluginId);
    // An empty message is the only sign of success; any text means failure and leaves the records
    // untouched.
    if (!strErrorMsg.isEmpty()) {
        ZLOG_INFO("main", QStringLiteral("Plugin %1 auth failed: %2").arg(name, strErrorMsg));
        return false;
    }
    ZLOG_INFO("main", QStringLiteral("Plugin %1 auth success.").arg(name));
    RecordAuthorised(nPluginId);
    return true;
}

bool PluginLauncher::NewFeaturesDue(int nPluginId)
{
    const core::plugin::PluginInfoPtr info = PluginManager::Instance()->FindPluginInfo(nPluginId);
    // Due only if there is a description to show and the merchant has not declined it for this
    // version.
    return info && !info->describe.isEmpty() && !NewFeaturesMark::IsSuppressed(nPluginId, info->plugin_version);
}

void PluginLauncher::RecordWebLoad(int nPluginId, int iResult)
{
    // Only 1 counts as loaded in the statistics, every other result as failed; the operation log
    // below gets iResult unchanged, so the exact code is kept there.
    const bool loaded = iResult == kWebPluginLoaded;
    SendLaunchStatistics((loaded ? kWebPluginLoadedOperation : kWebPluginFailedOperation) + nPluginId);
    const core::plugin::PluginInfoPtr info = PluginManager::Instance()->FindPluginInfo(nPluginId);
    // Unlike RecordAuthorised, this skips the operation log for an unknown plug-in, while the
    // statistics above are sent in either case.
    if (info)
        utils::KDLogOperateSingleton::Instance()->LogOperate(nPluginId, iResult, info->category_id);
}

} // namespace mainframe
} // namespace Zentrova
