/*
 * Wires a sub-window to the message manager and to its own load result, then has the process
 * manager start the plug-in's host. Failures after the catalogue lookup end in ShowLoadFailure,
 * which replaces the window's content.
 */
#include "shell/mainframeui/WebPluginStart.h"

#include "message/MsgManager.h"
#include "shell/plugin/CProcessManager.h"
#include "shell/pluginui/LoadingFailedPage.h"
#include "shell/pluginui/MdiSubWindow.h"
#include "shell/plugin/PluginManager.h"

namespace Zentrova {
namespace mainframe {

bool WebPluginStart::Start(Plugin::MdiSubWindow *window, int nPluginId)
{
    const auto info = Plugin::PluginManager::Instance()->FindPluginInfo(nPluginId);
    if (!window || !info)
        return false;
    window->SetPluginId(nPluginId);
    window->SetMsgForwarding(true);
    // Starting the same window again must not deliver each message twice. Qt can compare member
    // functions for this but not lambdas, which is why the load signal below is disconnected by
    // hand.
    QObject::connect(message::MsgManager::Instance(), &message::MsgManager::SignalMsgReceived, window,
                     &Plugin::MdiSubWindow::OnMsgReceived, Qt::UniqueConnection);
    const QString name = info->name;
    // Once per window: a window opened again reports each load once.
    QObject::disconnect(window, &Plugin::MdiSubWindow::LoadFinishSignal, window, nullptr);
    // Connected before the host starts, so that an early result is not missed. The name is
    // captured by value because the lambda outlives this call.
    QObject::connect(window, &Plugin::MdiSubWindow::LoadFinishSignal, window,
                     [window, name](Plugin::PLUGIN_ERR result) {
                         if (result != Plugin::PLUGIN_LOADED)
                             ShowLoadFailure(window, name, result);
                     });
    if (!Plugin::CProcessManager::Instance()->StartProcess(window->WebSession(), info.data()))
        ShowLoadFailure(window, name, Plugin::PLUGIN_HOST_MISSING);
    // True even when the host did not start: the window then holds the failure page.
    return true;
}

void WebPluginStart::ShowLoadFailure(Plugin::MdiSubWindow *window, const QString &name, int result)
{
    auto *failed = new Plugin::LoadingFailedPage(result);
    failed->setWindowTitle(name);
    window->SetContentWidget(failed);
    window->UpdateTitleBar();
}

} // namespace mainframe
} // namespace Zentrova
