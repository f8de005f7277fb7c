/*
 * Shows the page in a splitter and links its scripts to the host. The owner sets the login-free
 * flag and address, the secret and the allowed origins first, then starts a load. As each document
 * begins, its origin decides whether it gets the command object; a call on that object leaves as
 * SigCommand, and the receiver hands the result back through SetCmdResult before the signal
 * returns.
 */
#include "apphost/QPluginWebView.h"

#include "apphost/AppInfo.h"
#include "apphost/JsInterface.h"
#include "apphost/PluginPageUrl.h"
#include "common/network/http/LogRedaction.h"
#include "common/utils/ZLog.h"
#include "webpictures/GatedWebPage.h"

#include <QHBoxLayout>
#include <QShortcut>
#include <QSplitter>
#include <QWebFrame>
#include <QWebInspector>
#include <QWebPage>
#include <QWebSettings>
#include <QWebView>

namespace Zentrova {
namespace Plugin {

QPluginWebView::QPluginWebView(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_splitter = new QSplitter(Qt::Vertical, this);
    layout->addWidget(m_splitter);
    m_view = new QWebView(m_splitter);
    // The page is replaced before the connections below are made, as they would otherwise be tied
    // to the frame of the view's default page.
    m_view->setPage(new webpictures::GatedWebPage(m_view));
    m_splitter->addWidget(m_view);

    connect(m_view->page()->mainFrame(), &QWebFrame::javaScriptWindowObjectCleared, this,
            &QPluginWebView::OnClear);
    QWebSettings *settings = m_view->settings();
    settings->setAttribute(QWebSettings::JavascriptEnabled, true);
    // The web inspector works only on a page with this attribute set.
    settings->setAttribute(QWebSettings::DeveloperExtrasEnabled, true);
    m_view->setContextMenuPolicy(Qt::NoContextMenu);
    auto *debugger = new QShortcut(QKeySequence(Qt::Key_F12), this);
    // F12 works wherever the focus is in the window, also inside the page.
    debugger->setContext(Qt::WindowShortcut);
    connect(debugger, &QShortcut::activated, this, &QPluginWebView::OnOpenDebugger);
    connect(m_view, &QWebView::loadFinished, this, &QPluginWebView::SlotLoadFinished);
    // Content the page cannot show (a download) is neither shown nor saved.
    m_view->page()->setForwardUnsupportedContent(true);
}

// The view goes after this part of us, with the base's children: what it
// sends while it ends a load must reach none of our slots.
QPluginWebView::~QPluginWebView()
{
    m_view->page()->mainFrame()->disconnect(this);
    m_view->disconnect(this);
}

void QPluginWebView::Load(const QString &baseUrl)
{
    // Read at load time, so the token must be in AppInfo by now. A login-free plug-in uses neither
    // the identity nor baseUrl.
    const core::plugin::LaunchRecord *app = &AppInfo::Instance()->launch;
    const PluginPageUrl::Identity who{app->uid, app->assistantId, app->version, app->token};
    LoadUrl(PluginPageUrl::PageUrl(m_loginFree, m_loginFreeUrl, baseUrl, who, m_secret));
}

void QPluginWebView::LoadOrderedPlugin(const QString &url)
{
    LoadUrl(QUrl(url));
}

void QPluginWebView::LoadUrl(const QUrl &url)
{
    // The query can carry the token, so only the redacted address is logged.
    ZLOG_INFO("plugin", QStringLiteral("Plugin final url : %1")
                            .arg(network::http::RedactUrlForLog(url.toString(QUrl::FullyEncoded))));
    m_view->load(url);
}

void QPluginWebView::SetPluginsEnabled(bool enabled)
{
    m_view->settings()->setAttribute(QWebSettings::PluginsEnabled, enabled);
}

void QPluginWebView::EvaluateJavaScript(const QString &script)
{
    m_view->page()->mainFrame()->evaluateJavaScript(script);
}

void QPluginWebView::SetCmdResult(const QString &result)
{
    // Without a command object no call can be waiting, and the result is dropped.
    if (m_jsInterface)
        m_jsInterface->SetResult(result);
}

void QPluginWebView::SlotLoadFinished(bool ok)
{
    // A failed load is not reported: the owner's load timer deals with a page that never succeeds.
    // Later loads, such as a followed link, are not reported again.
    if (m_loadReported || !ok)
        return;
    m_loadReported = true;
    emit SigInitFinished(true);
}

void QPluginWebView::OnOpenDebugger()
{
    // The inspector is made on the first F12; each further press hides or shows the same one.
    if (!m_inspector) {
        m_inspector = new QWebInspector(m_splitter);
        m_inspector->setPage(m_view->page());
        m_splitter->addWidget(m_inspector);
        m_inspector->show();
        return;
    }
    m_inspector->setVisible(!m_inspector->isVisible());
}

// Every new document clears the window object; only documents of the
// plug-in's own origins get the command object back.
void QPluginWebView::OnClear()
{
    // Origins are compared as whole strings, so scheme, host and port must all match.
    if (!m_allowedOrigins.contains(CurrentOrigin()))
        return;
    if (!m_jsInterface) {
        m_jsInterface = new JsInterface(m_view->page());
        // The constructor only stores the page and sets no parent, so ownership is given here.
        m_jsInterface->setParent(this);
        connect(m_jsInterface, &JsInterface::tzCallCmdSignal, this, &QPluginWebView::OntzCmdSignalCall);
    }
    m_view->page()->mainFrame()->addToJavaScriptWindowObject(QStringLiteral("JsInterface"), m_jsInterface);
}

void QPluginWebView::OntzCmdSignalCall(const QString &cmd)
{
    emit SigCommand(cmd, CurrentOrigin());
}

QString QPluginWebView::CurrentOrigin() const
{
    return PluginPageUrl::OriginOf(m_view->page()->mainFrame()->url());
}

} // namespace Plugin
} // namespace Zentrova
