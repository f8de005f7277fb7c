#pragma once

#include "common/core/plugin/PluginInfo.h"

#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QRect>

namespace Zentrova {
namespace hostchannel {
class HostLink;
}

namespace Plugin {

class JsCallBridge;

// The shell's side of one web plug-in host process, owned by the plug-in's
// sub-window: the load result, the place of the host window, the host's end,
// and the page's commands through the bridge. The sub-window only reacts to
// its signals and tells it where its content lies.
class WebHostSession : public QObject
{
    Q_OBJECT

public:
    explicit WebHostSession(QObject *parent = nullptr);
    ~WebHostSession() override;

    // The X11 id of the sub-window the host window goes into.
    void SetParentWindow(quint32 window) { m_parentWindow = window; }
    quint32 ParentWindow() const { return m_parentWindow; }
    void SetPluginId(int id);
    int PluginId() const { return m_nPluginId; }
    // The catalogue record the host was started with.
    void SetPlugin(const core::plugin::PluginInfo &info);
    JsCallBridge *Bridge() const { return m_bridge; }

    // The accepted host: it is sent its secrets at once.
    void Attach(hostchannel::HostLink *link);
    // The host window's X11 id; 0 until the host reported a successful load.
    quint32 HostWindow() const { return m_hostWindow; }
    // Places the host window; nothing before a successful load.
    void SendGeometry(const QRect &contentRect);
    // The sub-window moved on the screen.
    void Reanchor();
    // The sub-window closes: the host ends.
    void CloseHost();

public slots:
    void SlotRecvExitCode(int exitCode, QProcess::ExitStatus exitStatus);
    void OnProcessError(QProcess::ProcessError error);

signals:
    // 1 loaded, -1 failed, -2 no host could be started, -4 the host broke down.
    void loadFinished(int result);
    // The host window is there: it wants the content's place.
    void hostWindowAttached();

private slots:
    void OnLoadResult(quint32 window, int result);
    void OnCommand(quint32 callId, const QString &text, const QString &origin);

private:
    bool IsLinked() const;

    quint32 m_parentWindow = 0;
    int m_nPluginId = 0;
    core::plugin::PluginInfo m_plugin;
    JsCallBridge *m_bridge;
    QPointer<hostchannel::HostLink> m_link;
    quint32 m_hostWindow = 0;
    bool m_bLoadReported = false;
    bool m_bClosed = false;
};

} // namespace Plugin
} // namespace Zentrova
