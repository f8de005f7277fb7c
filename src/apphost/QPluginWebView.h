#pragma once

#include <QStringList>
#include <QWidget>

class QSplitter;
class QUrl;
class QWebInspector;
class QWebView;

namespace Zentrova {
namespace Plugin {

class JsInterface;

// Shows the web plug-in's page, reports its first successful load, opens a
// web inspector on F12 and puts the command object "JsInterface" into every
// document of the plug-in's own origins (and nowhere else).
class QPluginWebView : public QWidget
{
    Q_OBJECT

public:
    explicit QPluginWebView(QWidget *parent = nullptr);
    ~QPluginWebView() override;

    // Loads the page for the plug-in's page address: signed, or the login-free
    // start address.
    void Load(const QString &baseUrl);
    // Loads the address unchanged.
    void LoadOrderedPlugin(const QString &url);
    void SetPluginsEnabled(bool enabled);
    void EvaluateJavaScript(const QString &script);
    // The value the waiting tzCallCmd returns; nothing before the first command object.
    void SetCmdResult(const QString &result);

    void SetLoginFree(bool loginFree) { m_loginFree = loginFree; }
    void SetLoginFreeUrl(const QString &url) { m_loginFreeUrl = url; }
    void SetSecret(const QString &secret) { m_secret = secret; }
    // Origins ("scheme://host[:port]") whose documents get the command object.
    void SetAllowedOrigins(const QStringList &origins) { m_allowedOrigins = origins; }

    QWebView *View() const { return m_view; }
    JsInterface *CommandObject() const { return m_jsInterface; }
    QWebInspector *Inspector() const { return m_inspector; }

signals:
    void SigInitFinished(bool ok);
    // A command of the page, with the origin of the calling document.
    void SigCommand(const QString &cmd, const QString &origin);

private slots:
    void SlotLoadFinished(bool ok);
    void OnOpenDebugger();
    void OnClear();
    void OntzCmdSignalCall(const QString &cmd);

private:
    void LoadUrl(const QUrl &url);
    QString CurrentOrigin() const;

    bool m_loadReported = false;
    bool m_loginFree = false;
    QString m_loginFreeUrl;
    QString m_secret;
    QStringList m_allowedOrigins;
    QSplitter *m_splitter = nullptr;
    QWebView *m_view = nullptr;
    QWebInspector *m_inspector = nullptr;
    // Made for the first allowed document and kept for the view's life.
    JsInterface *m_jsInterface = nullptr;
};

} // namespace Plugin
} // namespace Zentrova
