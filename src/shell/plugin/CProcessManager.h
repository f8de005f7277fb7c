#pragma once

#include "base/CSingleton.h"
#include "common/core/plugin/PluginInfo.h"

#include <QHash>
#include <QObject>
#include <QPointer>

namespace Zentrova {
namespace hostchannel {
class HostChannelServer;
class HostLink;
} // namespace hostchannel

namespace core {
namespace plugin {
struct LaunchRecord;
}
} // namespace core

namespace Plugin {

class WebHostSession;

// Starts the web plug-in host, one process per sub-window, with the launch
// record as its only argument, and hands each host that connects to the
// shell's host channel to the session of its sub-window.
class CProcessManager : public QObject, public CSingleton<CProcessManager>
{
    Q_OBJECT
    friend class CSingleton<CProcessManager>;

public:
    // How long the login-free token may take.
    static constexpr int kTokenTimeOutMs = 180000;

    ~CProcessManager() override;

    // False when the host program is missing or the channel cannot be opened
    // (nothing is started); otherwise the process was asked to start. A plug-in
    // that asks for it first gets its login-free address in info->start_url.
    bool StartProcess(WebHostSession *session, core::plugin::PluginInfo *info);

    // The host program in the application folder.
    static QString HostProgramPath();
    // The record a host is started with for this sub-window and plug-in.
    core::plugin::LaunchRecord MakeLaunchRecord(quint32 parentWindow, const core::plugin::PluginInfo &info) const;
    // Every connected host puts its window back over its sub-window: the
    // shell's window has moved.
    void ReanchorHosts();
    // Only for tests that have no patience for a silent server.
    void SetTokenTimeOut(int timeOutMs) { m_tokenTimeOutMs = timeOutMs; }

private slots:
    void OnHostConnected(Zentrova::hostchannel::HostLink *link);

private:
    CProcessManager();

    bool EnsureListening();
    void FillLoginFreeAddress(core::plugin::PluginInfo *info) const;
    bool Launch(WebHostSession *session, const core::plugin::PluginInfo &info);

    hostchannel::HostChannelServer *m_server;
    bool m_bListening = false;
    // The sessions whose host has not connected yet, by their parent window.
    QHash<quint32, QPointer<WebHostSession>> m_waiting;
    int m_tokenTimeOutMs = kTokenTimeOutMs;
};

} // namespace Plugin
} // namespace Zentrova
