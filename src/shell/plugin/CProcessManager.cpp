/*
 * Launches a host process for a plug-in's sub-window and later pairs the connection that process
 * opens with the waiting session. StartProcess makes sure the channel listens, fetches a
 * login-free address if the plug-in wants one, and then Launch starts the process and files the
 * session in m_waiting under its parent window. When the host connects, OnHostConnected takes the
 * session out again by that same window number. The pairing therefore rests on the parent window
 * being the same in the launch record, in ExpectHost and in m_waiting.
 */
#include "shell/plugin/CProcessManager.h"

#include "common/core/plugin/LaunchRecord.h"
#include "common/network/config/AppPaths.h"
#include "common/network/config/NetworkConfig.h"
#include "common/network/request/ZVGetPassportToken.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/ZLog.h"
#include "platform/hostchannel/HostChannelServer.h"
#include "platform/hostchannel/HostLink.h"
#include "shell/app/ClientVersion.h"
#include "shell/plugin/PluginManager.h"
#include "shell/plugin/WebHostSession.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

namespace Zentrova {
namespace Plugin {

using core::plugin::LaunchRecord;
using core::plugin::PluginInfo;
using hostchannel::HostChannelServer;
using hostchannel::HostLink;

CProcessManager::CProcessManager()
    : m_server(new HostChannelServer(this))
{
    connect(m_server, &HostChannelServer::hostConnected, this, &CProcessManager::OnHostConnected);
}

CProcessManager::~CProcessManager() = default;

QString CProcessManager::HostProgramPath()
{
    return network::config::GetAppDirPath() + QStringLiteral("ZentrovaApp");
}

bool CProcessManager::StartProcess(WebHostSession *session, PluginInfo *info)
{
    const QString program = HostProgramPath();
    if (!session || !info || !QFileInfo(program).isExecutable()) {
        ZLOG_ERROR("plugin", QStringLiteral("no web plug-in host at %1").arg(program));
        return false;
    }
    // The channel must be open before the launch, because the launch record carries its socket
    // path and the host connects to it.
    if (!EnsureListening())
        return false;
    // Must run before Launch, which passes info on to both the session and the launch record; a
    // later change of start_url would reach neither.
    if (info->nplogin_flag)
        FillLoginFreeAddress(info);
    return Launch(session, *info);
}

bool CProcessManager::EnsureListening()
{
    // Once Listen succeeds it is not called again; after a failure the flag stays false, so the
    // next start tries anew.
    if (!m_bListening)
        m_bListening = m_server->Listen();
    if (!m_bListening)
        ZLOG_ERROR("plugin", QStringLiteral("the web plug-in hosts' channel cannot be opened"));
    return m_bListening;
}

// A failed token leaves the address as it was: the page then opens without
// the login-free step.
void CProcessManager::FillLoginFreeAddress(PluginInfo *info) const
{
    network::request::ZVGetPassportToken token;
    // Synchronous: the caller waits here for the token, with a limit of 180000 ms unless
    // SetTokenTimeOut changed it.
    if (!token.StartSyncRequest(m_tokenTimeOutMs)) {
        ZLOG_ERROR("plugin", QStringLiteral("no login-free token for %1: %2").arg(info->name, token.GetErrorMsg()));
        return;
    }
    info->start_url =
        network::config::NetworkConfig::Instance()->GetLoginFreeUrl(token.GetToken(), info->call_back_url);
}

LaunchRecord CProcessManager::MakeLaunchRecord(quint32 parentWindow, const PluginInfo &info) const
{
    const PluginManager *manager = PluginManager::Instance();
    LaunchRecord record;
    record.parentWindow = int(parentWindow);
    record.uid = manager->GetAuthUid();
    record.nickname = manager->GetAuthNickName();
    record.assistantId = utils::HubnestHelp::Instance()->GetUUID();
    record.version = ClientVersion();
    record.channel = m_server->SocketPath();
    record.plugin = info;
    record.shellPid = QCoreApplication::applicationPid();
    return record;
}

// The process is no child of anything: ending the window must not kill it,
// the host ends itself when told to or when the channel closes.
bool CProcessManager::Launch(WebHostSession *session, const PluginInfo &info)
{
    const quint32 parentWindow = session->ParentWindow();
    session->SetPlugin(info);
    auto *process = new QProcess;
    process->setObjectName(info.name);
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    // The session is the receiver, so Qt drops this connection by itself if the session is
    // destroyed while the process still runs.
    connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), session,
            &WebHostSession::SlotRecvExitCode);
    connect(process, &QProcess::errorOccurred, session, &WebHostSession::OnProcessError);
    connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), process, &QObject::deleteLater);
    // A process that failed to start never emits finished, so the deleteLater above would not
    // come. Other errors must not delete it here: after a crash finished still follows, and a read
    // or write error can leave the process running.
    connect(process, &QProcess::errorOccurred, process, [process](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            process->deleteLater();
    });
    const QString argument = QString::fromLatin1(MakeLaunchRecord(parentWindow, info).ToArgument());
    process->start(HostProgramPath(), {argument}, QIODevice::ReadWrite);
    // The process id is 0 when nothing is running, and then there is no host to expect and no
    // session to file.
    if (process->processId() > 0) {
        m_server->ExpectHost(process->processId(), parentWindow);
        m_waiting.insert(parentWindow, session);
    }
    // True even if the start failed; the session learns of that through OnProcessError.
    return true;
}

void CProcessManager::ReanchorHosts()
{
    // The server owns the links until they end.
    for (HostLink *link : m_server->findChildren<HostLink *>()) {
        if (link->IsLive())
            link->SendReanchor();
    }
}

void CProcessManager::OnHostConnected(HostLink *link)
{
    // take removes the entry, so one launch attaches one host. An unknown window and a session
    // destroyed meanwhile both give a null pointer and end in the same branch.
    const QPointer<WebHostSession> session = m_waiting.take(link->ParentWindow());
    if (!session) {
        // Its window went before the host came.
        link->SendClose();
        return;
    }
    session->Attach(link);
}

} // namespace Plugin
} // namespace Zentrova
