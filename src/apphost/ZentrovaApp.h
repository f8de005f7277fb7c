#pragma once

#include <QPointer>
#include <QWidget>

class QTimer;
class QWindow;

namespace Zentrova {
namespace core {
namespace plugin {
struct PluginInfo;
}
} // namespace core
namespace hostchannel {
class HostChannel;
}

namespace Plugin {

class QPluginWebView;

// The host's only window: shows the plug-in's page, lives as an X11 child of
// the shell's sub-window, reports the load once, follows the geometry the
// shell sends and carries the page's commands to the shell and the replies back.
class ZentrovaApp : public QWidget
{
    Q_OBJECT

public:
    ZentrovaApp(const core::plugin::PluginInfo &info, hostchannel::HostChannel *channel, int loadTimeoutMs,
                QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~ZentrovaApp() override;

    // Embeds the window into the launch record's parent window; false (after
    // reporting -1) when the parent is no window.
    bool Embed(quint32 parentWindow);
    QPluginWebView *PageView() const { return m_pageView; }

public slots:
    void OnLoadFinish(bool bFinish);
    void timerDone();
    // A reply the shell sent on its own: only its callback applies.
    void OnCmdReply(const QString &text);

private slots:
    void OnCommand(const QString &cmd, const QString &origin);
    void OnGeometry(const QRect &rect);
    void OnReanchor();

private:
    void CreatePage(const core::plugin::PluginInfo &info, int loadTimeoutMs);
    void ReportFailureAndQuit();

    QPointer<hostchannel::HostChannel> m_channel;
    QPluginWebView *m_pageView = nullptr;
    QTimer *m_loadTimer = nullptr;
    bool m_loadResultPending = true;
    // Stands for the shell's sub-window and owns our native window once embedded.
    QWindow *m_parentWindow = nullptr;
};

} // namespace Plugin
} // namespace Zentrova
