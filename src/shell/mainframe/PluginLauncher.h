#pragma once

#include "common/core/plugin/PluginInfo.h"

#include <QList>
#include <QString>

namespace Zentrova {
namespace mainframe {

class PluginLaunchView;

// The decisions behind a click on a plug-in category of the home page: the
// trade-management right, the category's choices, an open window brought
// forward, the authorisation state, web or native, and the usage records of
// openings and web loads. The view does the windows.
class PluginLauncher
{
public:
    enum ClickAction {
        NoTradePrivilege, // show ErrorText() in a message box
        NothingToOpen,    // a single-choice category without subscription
        LaunchedFirst,    // a single-choice category: its plug-in was launched
        ShowChoices       // let the merchant choose among Plugins()
    };

    enum LaunchResult {
        UnknownPlugin,  // the catalogue no longer holds the id: nothing opens
        WindowActivated,
        AuthPageShown,
        WebOpened,
        NativeOpened,
        NotOpened       // the reason is in the error text
    };

    struct ClickDecision
    {
        ClickAction action = NothingToOpen;
        QList<core::plugin::PluginInfoPtr> plugins;
        // For NoTradePrivilege, or LaunchedFirst when the plug-in did not open.
        QString errorText;
    };

    static constexpr int TradePrivilegeTimeoutMs = 180000;

    explicit PluginLauncher(PluginLaunchView &view);

    static QString TradeCategoryName();
    static QString NoTradePrivilegeText();

    ClickDecision ClickCategory(const QString &categoryName);
    LaunchResult LaunchPlugin(int nPluginId, QString &strErrorMsg);
    // True and logged when the window was open and is now in front.
    bool ActivateOpenWindow(const QString &name);
    static void LogActivated(const QString &name);

    static QString PluginName(int nPluginId);
    static bool IsWebPlugin(int nPluginId);
    static void RecordAuthorised(int nPluginId);
    // The consent page's answer: true, logged and recorded, when the plug-in
    // may open now; false, logged, when strErrorMsg says why not.
    static bool AuthFinished(int nPluginId, const QString &strErrorMsg);
    // A native plug-in's new-version introduction: due when its record has a
    // page and the merchant did not ask to skip this version.
    static bool NewFeaturesDue(int nPluginId);
    // iResult: the host's load result, 1 for loaded.
    static void RecordWebLoad(int nPluginId, int iResult);

private:
    static bool HasTradePrivilege();
    LaunchResult OpenAuthorised(int nPluginId);

    PluginLaunchView &m_view;
};

} // namespace mainframe
} // namespace Zentrova
