/*
 * Brings the host up step by step and stops at the first step that fails, with the exit code that
 * step chose. The launch record goes both to m_record, which the later steps use, and to the
 * shared AppInfo, which the page view reads. Token, app secret and start address come over the
 * channel and are filled in before the window is made, because its constructor already begins to
 * load the page. Once the event loop runs, the end of the shell, its close request or the loss of
 * the channel leaves it with 0.
 */
#include "apphost/HostStartup.h"

#include "apphost/AppInfo.h"
#include "apphost/ZentrovaApp.h"
#include "common/core/ui/SkinLooks.h"
#include "common/network/config/AppPaths.h"
#include "common/network/http/LogRedaction.h"
#include "common/utils/LogFolder.h"
#include "common/utils/ZLog.h"
#include "platform/hostchannel/HostChannel.h"
#include "platform/processwatch/ProcessWatcher.h"

#include <QApplication>
#include <QDir>

#include <cerrno>

namespace Zentrova {
namespace Plugin {

using hostchannel::HostChannel;
using processwatch::ProcessWatcher;

HostStartup::HostStartup() = default;

HostStartup::~HostStartup() = default;

bool HostStartup::Start(const QByteArray &argument, int &exitCode)
{
    ApplySkin();
    // Logging is set up before the record is read, so that an unreadable record still leaves a
    // line in the log.
    InitLog();
    if (!ReadRecord(argument)) {
        ZLOG_ERROR("plugin", QStringLiteral("The launch record cannot be read; the host ends"));
        exitCode = 1;
        return false;
    }
    LogRecord();
    // The order matters: the window needs the open channel and its secrets, and a step that
    // returns false keeps the later ones from running.
    return WatchShell(exitCode) && OpenChannel(exitCode) && CreateWindow(exitCode);
}

void HostStartup::ApplySkin()
{
    QString styleSheet;
    QString failedName;
    // A skin that does not load is no reason to stop; the host goes on without its looks.
    if (m_skin.Load(QStringLiteral("default"), styleSheet, failedName) == utils::SkinLoader::Loaded)
        core::ui::ApplySkinLooks(styleSheet);
}

// The shell's log configuration names its files under ${ZENTROVA_LOG_DIR}.
void HostStartup::InitLog()
{
    utils::LogFolder::Configure(network::config::GetAppDirPath() + QStringLiteral("log"),
                                network::config::GetConfigDir() + QStringLiteral("LogConfig.conf"));
}

bool HostStartup::ReadRecord(const QByteArray &argument)
{
    if (!core::plugin::LaunchRecord::FromArgument(argument, m_record))
        return false;
    // This is a copy, so later changes to m_record do not reach it: OpenChannel has to write the
    // token here itself.
    AppInfo::Instance()->launch = m_record;
    return true;
}

void HostStartup::LogRecord() const
{
    const core::plugin::LaunchRecord *app = &AppInfo::Instance()->launch;
    ZLOG_INFO("plugin", QStringLiteral("Command Line Params Parent handle : %1").arg(app->parentWindow, 16));
    ZLOG_INFO("plugin", QStringLiteral("Command Line Params UId : %1").arg(app->uid));
    ZLOG_INFO("plugin", QStringLiteral("Command Line Params NickName : %1").arg(app->nickname));
    ZLOG_INFO("plugin", QStringLiteral("Command Line Params AssistantId : %1").arg(app->assistantId));
    ZLOG_INFO("plugin", QStringLiteral("Command Line Params Version : %1").arg(app->version));
    ZLOG_INFO("plugin", QStringLiteral("Command Line Params Parent Pid : %1").arg(m_record.shellPid));
}

// A shell id of 0 or less is not watched; one that cannot be watched ends the host at once.
bool HostStartup::WatchShell(int &exitCode)
{
    if (m_record.shellPid <= 0)
        return true;
    ZLOG_INFO("plugin", tr("Call Open Process Pid : %1").arg(m_record.shellPid));
    m_watcher.reset(new ProcessWatcher);
    if (!m_watcher->Watch(m_record.shellPid)) {
        ZLOG_ERROR("plugin", tr("监控橙岭工作台主进程失败：可能是无效的句柄！错误码：%1").arg(errno));
        exitCode = 0;
        return false;
    }
    connect(m_watcher.data(), &ProcessWatcher::processEnded, qApp, [] {
        ZLOG_ERROR("plugin", tr("父进程已退出！"));
        QCoreApplication::exit(0);
    });
    return true;
}

// Without a channel the host cannot report anything: it ends with 1, which the
// shell counts as a failed host. A shell that drops the channel ends it with 0.
bool HostStartup::OpenChannel(int &exitCode)
{
    m_channel.reset(new HostChannel);
    m_channel->SetCallTimeout(m_settings.CallTimeoutMs());
    const quint32 parent = quint32(m_record.parentWindow);
    // Open and WaitForSecrets each get the whole limit, so with the default of 10 s the two waits
    // can add up to about 20 s.
    if (!m_channel->Open(m_record.channel, QCoreApplication::applicationPid(), parent,
                         m_settings.ChannelTimeoutMs())) {
        ZLOG_ERROR("plugin", QStringLiteral("No channel to the shell at %1").arg(m_record.channel));
        exitCode = 1;
        return false;
    }
    if (!m_channel->WaitForSecrets(m_settings.ChannelTimeoutMs())) {
        ZLOG_ERROR("plugin", QStringLiteral("The shell sent no plug-in secrets"));
        // A channel that is still open means the shell stayed silent, a failure (1); a closed one
        // means the shell has gone, a normal end (0).
        exitCode = m_channel->IsOpen() ? 1 : 0;
        return false;
    }
    // Made known to the log's redaction before the page address, which can carry the token, is
    // logged by the view.
    for (const QString &secret : {m_channel->Token(), m_channel->AppSecret()})
        network::http::RememberSecretForLog(secret);
    network::http::RememberUrlSecretsForLog(m_channel->StartUrl());
    AppInfo::Instance()->launch.token = m_channel->Token();
    m_record.plugin.app_secret_key = m_channel->AppSecret();
    m_record.plugin.start_url = m_channel->StartUrl();
    connect(m_channel.data(), &HostChannel::closeRequested, qApp, [] { QCoreApplication::exit(0); });
    connect(m_channel.data(), &HostChannel::channelEnded, qApp, [] { QCoreApplication::exit(0); });
    return true;
}

bool HostStartup::CreateWindow(int &exitCode)
{
    m_window.reset(new ZentrovaApp(m_record.plugin, m_channel.data(), m_settings.LoadTimeoutMs()));
    m_window->setWindowTitle(QStringLiteral("ZentrovaApp"));
    // The constructor has passed the secret on to the page view by now, so this copy is no longer
    // needed.
    m_record.plugin.app_secret_key.clear();
    // A failed Embed also ends with 0, since it has reported -1 over the channel itself.
    exitCode = 0;
    return m_window->Embed(quint32(m_record.parentWindow));
}

} // namespace Plugin
} // namespace Zentrova
