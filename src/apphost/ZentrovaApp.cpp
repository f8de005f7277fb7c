/*
 * Holds a web plug-in's page in a window embedded in one of the shell's and carries messages
 * between page and channel. The constructor sets up the view and starts the load and its timer;
 * Embed follows, and the window is shown once the page has loaded. The load result and the timeout
 * share m_loadResultPending, so whichever comes first settles the outcome. A page's command waits
 * in OnCommand for the shell's reply, while replies that come on their own can only run a script.
 */
#include "apphost/ZentrovaApp.h"

#include "apphost/CommandReply.h"
#include "apphost/PluginPageUrl.h"
#include "apphost/QPluginWebView.h"
#include "common/core/plugin/PluginInfo.h"
#include "common/utils/ZLog.h"
#include "platform/hostchannel/HostChannel.h"
#include "platform/x11embed/X11Embedding.h"

#include <QCoreApplication>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace Zentrova {
namespace Plugin {

using core::plugin::PluginInfo;
using hostchannel::HostChannel;
using x11embed::X11Embedding;

ZentrovaApp::ZentrovaApp(const PluginInfo &info, HostChannel *channel, int loadTimeoutMs, QWidget *parent,
                         Qt::WindowFlags flags)
    : QWidget(parent, flags)
    , m_channel(channel)
{
    // Other plug-in types get neither page nor load timer, which is why later methods test both
    // pointers.
    if (info.dev_type == PluginInfo::WebPlugin)
        CreatePage(info, loadTimeoutMs);
    connect(channel, &HostChannel::geometryRequested, this, &ZentrovaApp::OnGeometry);
    connect(channel, &HostChannel::reanchorRequested, this, &ZentrovaApp::OnReanchor);
    connect(channel, &HostChannel::asyncReplyReceived, this, &ZentrovaApp::OnCmdReply);
}

ZentrovaApp::~ZentrovaApp()
{
    // Null when nothing was embedded; the base class then cleans up alone.
    if (!m_parentWindow)
        return;
    // Our native window belongs to the foreign one: it goes first.
    destroy();
    delete m_parentWindow;
}

void ZentrovaApp::CreatePage(const PluginInfo &info, int loadTimeoutMs)
{
    setWindowFlags(Qt::FramelessWindowHint);
    m_pageView = new QPluginWebView(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pageView);
    ZLOG_INFO("plugin", QStringLiteral("Plugin Show Type is %1").arg(info.show_type));
    m_pageView->SetPluginsEnabled(info.show_type == 1 || info.show_type == 2);
    m_pageView->SetLoginFree(info.nplogin_flag);
    m_pageView->SetLoginFreeUrl(info.start_url);
    m_pageView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_pageView->SetSecret(info.app_secret_key);
    // An ordered address comes first, then the start address of a login-free plug-in, then the
    // page address. This choice must match the one made by the load below, or the first document
    // would lack the command object.
    const QString firstUrl = !info.ordered_url.isEmpty() ? info.ordered_url
                             : info.nplogin_flag          ? info.start_url
                                                          : info.call_back_url;
    // Set before the load starts, since the view checks the list as soon as a document's window
    // object is cleared.
    m_pageView->SetAllowedOrigins({PluginPageUrl::OriginOf(QUrl(info.call_back_url)),
                                   PluginPageUrl::OriginOf(QUrl(firstUrl))});
    connect(m_pageView, &QPluginWebView::SigCommand, this, &ZentrovaApp::OnCommand);

    ZLOG_INFO("plugin", QStringLiteral("Loading Plugin"));
    // An ordered address is loaded as it is, without a signature, even for a login-free plug-in.
    if (!info.ordered_url.isEmpty())
        m_pageView->LoadOrderedPlugin(info.ordered_url);
    else
        m_pageView->Load(info.call_back_url);

    m_pageView->setMouseTracking(true);
    connect(m_pageView, &QPluginWebView::SigInitFinished, this, &ZentrovaApp::OnLoadFinish);
    m_loadTimer = new QTimer(this);
    m_loadTimer->setSingleShot(true);
    connect(m_loadTimer, &QTimer::timeout, this, &ZentrovaApp::timerDone);
    // Runs from the start of the load, so the time spent on embedding counts towards the limit.
    m_loadTimer->start(loadTimeoutMs);
}

bool ZentrovaApp::Embed(quint32 parentWindow)
{
    m_parentWindow = X11Embedding::EmbedInto(this, parentWindow);
    if (m_parentWindow)
        return true;
    ZLOG_ERROR("plugin", QStringLiteral("Parent window %1 is no window").arg(parentWindow));
    // The shell gets its -1 here, and the false result keeps the caller from running the event
    // loop.
    ReportFailureAndQuit();
    return false;
}

void ZentrovaApp::OnLoadFinish(bool bFinish)
{
    ZLOG_INFO("plugin", QStringLiteral("Loading Plugin finished Result : %1").arg(bFinish ? 1 : 0));
    // After a timeout the failure is already reported, so a page that finishes late must neither
    // send a second result nor show the window.
    if (!m_loadResultPending)
        return;
    m_loadResultPending = false;
    m_loadTimer->stop();
    if (!bFinish) {
        ReportFailureAndQuit();
        return;
    }
    // The shell receives the native window id with the result 1 before the window is shown.
    if (m_channel)
        m_channel->SendLoadResult(quint32(winId()), 1);
    show();
}

void ZentrovaApp::timerDone()
{
    ZLOG_INFO("plugin", QStringLiteral("Loading Plugin Outtime"));
    // Cleared first, so that a load finishing during the shutdown is ignored.
    m_loadResultPending = false;
    ReportFailureAndQuit();
}

// A hidden window's close would not end the event loop, so the host quits itself.
void ZentrovaApp::ReportFailureAndQuit()
{
    // When embedding fails the timer is still running; left alone, it could report the failure a
    // second time.
    if (m_loadTimer)
        m_loadTimer->stop();
    if (m_channel)
        m_channel->SendLoadResult(quint32(winId()), -1);
    close();
    QCoreApplication::exit(0);
}

// The callback runs before the result is stored: a call the callback makes
// would otherwise overwrite this call's result.
void ZentrovaApp::OnCommand(const QString &cmd, const QString &origin)
{
    // Blocks until the reply or the call limit. With no channel the text is empty, parsing fails
    // and the page's call returns an empty string.
    const QString text = m_channel ? m_channel->Call(cmd, origin) : QString();
    CommandReply reply;
    CommandReply::Parse(text, reply);
    if (reply.hasCallback)
        m_pageView->EvaluateJavaScript(reply.callback);
    // If this reply holds "A" and its callback makes a call answered with "B", the stored "B" is
    // replaced by "A" here, and the outer call returns "A".
    m_pageView->SetCmdResult(reply.result);
}

void ZentrovaApp::OnCmdReply(const QString &text)
{
    CommandReply reply;
    // No call is waiting for this reply, so a result in it is ignored and just the callback runs.
    if (m_pageView && CommandReply::Parse(text, reply) && reply.hasCallback)
        m_pageView->EvaluateJavaScript(reply.callback);
}

void ZentrovaApp::OnGeometry(const QRect &rect)
{
    setGeometry(rect);
}

void ZentrovaApp::OnReanchor()
{
    // Moves the widget to the position reported for its native window and leaves the size alone;
    // an invalid rectangle changes nothing.
    const QRect real = X11Embedding::Geometry(quint32(winId()));
    if (real.isValid())
        move(real.topLeft());
}

} // namespace Plugin
} // namespace Zentrova
