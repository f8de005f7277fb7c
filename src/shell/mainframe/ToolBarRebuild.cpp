/*
 * Turns the catalogue's answer into a plan that the caller has to show. Success lists the centre
 * button, the categories and, for a sub-account, policy management. A failure raises a counter,
 * which decides between asking the plug-in manager again and offering a refresh button with the
 * error as its tip.
 */
#include "shell/mainframe/ToolBarRebuild.h"

#include "common/core/plugin/PluginDir.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/ZLog.h"
#include "shell/mainframe/ImagesDirPath.h"
#include "shell/plugin/PluginManager.h"

#include <QDir>

namespace Zentrova {
namespace mainframe {

namespace {

const QString kToolBarPlatform = QStringLiteral("pc");

ToolBarRebuild::Button MakeToolBarButton(ToolBarRebuild::Button::Kind kind, const QString &text,
                                         const QString &imageFile)
{
    ToolBarRebuild::Button button;
    button.kind = kind;
    button.text = text;
    button.imageFile = imageFile;
    return button;
}

// Without a current user the answer is false, and the policy button is left out.
bool IsSubAccountUser()
{
    const hubnest::CurrentUser *user = utils::HubnestHelp::Instance()->GetCurrentUser();
    return user && user->IsSubAccount();
}

} // namespace

ToolBarRebuild &ToolBarRebuild::ProcessWide()
{
    // Created on the first call and shared from then on, which lets the failure count span several
    // rebuilds.
    static ToolBarRebuild rebuild;
    return rebuild;
}

QString ToolBarRebuild::RefreshText()
{
    return QStringLiteral("刷新");
}

ToolBarRebuild::Plan ToolBarRebuild::OnCatalogueFinished(bool bResult, const QString &strErrorMsg)
{
    if (!bResult)
        return FailurePlan(strErrorMsg);
    Plan plan;
    plan.buttons = CatalogueButtons();
    return plan;
}

ToolBarRebuild::Plan ToolBarRebuild::FailurePlan(const QString &strErrorMsg)
{
    ++m_failures;
    Plan plan;
    // Counted before the test: failures 1 and 2 retry with no buttons in the plan, failure 3 is
    // the first to show the refresh button. A success does not reset the count.
    if (m_failures <= SilentRetries) {
        ZLOG_INFO("main", QStringLiteral("Plugin catalogue failed (%1), asking again").arg(m_failures));
        plan.outcome = RetrySilently;
        Plugin::PluginManager::Instance()->InitData();
        return plan;
    }
    plan.outcome = ShowRefresh;
    plan.buttons << MakeToolBarButton(Button::Refresh, RefreshText(), QString());
    plan.tipText = strErrorMsg;
    return plan;
}

QList<ToolBarRebuild::Button> ToolBarRebuild::CatalogueButtons()
{
    const QString imagesDir = GetImagesDirPath();
    QList<Button> buttons;
    buttons << MakeToolBarButton(Button::Centre, QStringLiteral("插件中心"), imagesDir + QStringLiteral("插件中心.png"));
    // The separator is added because file names are appended directly: category "A" becomes
    // "<dir>/A.png".
    const QString categoryDir = core::plugin::GetPluginDir(QStringLiteral("Category")) + QDir::separator();
    const Plugin::PluginManager *manager = Plugin::PluginManager::Instance();
    for (const QString &name : manager->GetCategoryNameList(kToolBarPlatform, true)) {
        buttons << MakeToolBarButton(Button::Category, name, categoryDir + name + QStringLiteral(".png"));
        // The picture path is set even when a refusal is reported, so whoever draws the button
        // gets both.
        buttons.last().imageRefusal = manager->CategoryIconRefusal(name);
    }
    if (IsSubAccountUser())
        buttons << MakeToolBarButton(Button::PolicyManagement, QStringLiteral("权限管理"),
                                     imagesDir + QStringLiteral("权限管理.png"));
    return buttons;
}

} // namespace mainframe
} // namespace Zentrova
