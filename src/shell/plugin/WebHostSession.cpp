#include "shell/plugin/WebHostSession.h"

#include "common/utils/ZLog.h"
#include "platform/hostchannel/HostLink.h"
#include "shell/plugin/JsCallBridge.h"
#include "shell/plugin/PluginManager.h"

namespace Zentrova {
namespace Plugin {

using hostchannel::HostLink;

namespace {

const int kLoaded = 1;
const int kHostNotStarted = -2;
const int kHostBroken = -4;

} // namespace

WebHostSession::WebHostSession(QObject *parent)
    : QObject(parent)
    , m_bridge(new JsCallBridge(this))
{
    m_bridge->SetReplySink([this](quint32 callId, const QString &text) {
        if (IsLinked())
            m_link->SendReply(callId, text);
    });
}

WebHostSession::~WebHostSession()
{
    CloseHost();
}

void WebHostSession::SetPluginId(int id)
{
    m_nPluginId = id;
    m_bridge->SetPlugin(m_nPluginId, m_plugin);
}

void WebHostSession::SetPlugin(const core::plugin::PluginInfo &info)
{
    m_plugin = info;
    m_bridge->SetPlugin(m_nPluginId, m_plugin);
}

// The token, the secret and the login-free address (which holds a token)
// never go on the command line, where every local user could read them.
void WebHostSession::Attach(HostLink *link)
{
    m_link = link;
    if (m_bClosed) {
        link->SendClose();
        return;
    }
    connect(link, &HostLink::loadResultReceived, this, &WebHostSession::OnLoadResult);
    connect(link, &HostLink::commandReceived, this, &WebHostSession::OnCommand);
    link->SendSecrets(PluginManager::Instance()->GetPluginToken(m_nPluginId), m_plugin.app_secret_key,
                      m_plugin.start_url);
}

bool WebHostSession::IsLinked() const
{
    return m_link && m_link->IsLive();
}

// Reported once: a host that said it failed gets no window of ours.
void WebHostSession::OnLoadResult(quint32 window, int result)
{
    if (m_bLoadReported)
        return;
    m_bLoadReported = true;
    ZLOG_INFO("plugin", QStringLiteral("web plug-in %1 load result %2").arg(m_nPluginId).arg(result));
    if (result == kLoaded && window != 0) {
        m_hostWindow = window;
        emit hostWindowAttached();
    }
    emit loadFinished(result);
}

void WebHostSession::OnCommand(quint32 callId, const QString &text, const QString &origin)
{
    m_bridge->OnJsCall(callId, text, origin);
}

void WebHostSession::SendGeometry(const QRect &contentRect)
{
    if (m_hostWindow != 0 && IsLinked())
        m_link->SendGeometry(contentRect);
}

void WebHostSession::Reanchor()
{
    if (m_hostWindow != 0 && IsLinked())
        m_link->SendReanchor();
}

void WebHostSession::CloseHost()
{
    m_bClosed = true;
    if (IsLinked())
        m_link->SendClose();
}

void WebHostSession::SlotRecvExitCode(int exitCode, QProcess::ExitStatus exitStatus)
{
    ZLOG_INFO("plugin", QStringLiteral("web plug-in host ended: status %1, code %2").arg(exitStatus).arg(exitCode));
    if (exitStatus == QProcess::CrashExit || exitCode == 1)
        emit loadFinished(kHostBroken);
}

// A host that cannot be started at all is as good as a missing one.
void WebHostSession::OnProcessError(QProcess::ProcessError error)
{
    if (error != QProcess::FailedToStart)
        return;
    ZLOG_ERROR("plugin", QStringLiteral("the web plug-in host could not be started"));
    emit loadFinished(kHostNotStarted);
}

} // namespace Plugin
} // namespace Zentrova
