#pragma once

#include "common/core/plugin/PluginInfo.h"

#include <QMap>
#include <QObject>
#include <QString>

#include <functional>

namespace Zentrova {
namespace Plugin {

class JsCallUi;
struct JsCallRequest;
struct JsCallResult;

// Answers the commands of one web plug-in's page ("reg_receive_msgs",
// "download_file", "get_save_file", "get_open_file", "get_user_info") and
// passes pushed messages on to the callback the page registered. A command is
// carried out only when it comes from the plug-in's own page (its address or
// its login-free address) with the plug-in's application key and secret;
// every command gets exactly one reply, refused ones too.
class JsCallBridge : public QObject
{
    Q_OBJECT

public:
    // Sends a reply text to the host; call id 0 for what the shell sends on its own.
    typedef std::function<void(quint32 callId, const QString &text)> ReplySink;

    explicit JsCallBridge(QObject *parent = nullptr);
    ~JsCallBridge() override;

    void SetReplySink(const ReplySink &sink) { m_sink = sink; }
    // The plug-in whose page speaks here; its id names its token.
    void SetPlugin(int pluginId, const core::plugin::PluginInfo &info);
    void SetUi(JsCallUi *ui) { m_ui = ui; }
    void SetMsgForwarding(bool forwarding) { m_bMsgForwarding = forwarding; }
    bool MsgForwarding() const { return m_bMsgForwarding; }

    // origin: scheme://host[:port] of the calling document, as the host saw it.
    void OnJsCall(quint32 callId, const QString &text, const QString &origin);

public slots:
    void OnMsgReceived(const QString &text);

private:
    int Authenticate(const JsCallRequest &request, const QString &origin) const;
    bool IsPluginOrigin(const QString &origin) const;
    void Dispatch(quint32 callId, const JsCallRequest &request, JsCallResult &result);
    void SendJsResult(quint32 callId, const JsCallResult &result);
    void SendToHost(quint32 callId, const QString &text);

    void JsRegReceiveMsgs(quint32 callId, JsCallResult &result, const JsCallRequest &request);
    void JsDownloadFile(quint32 callId, JsCallResult &result, const JsCallRequest &request);
    void JsGetSaveFile(quint32 callId, JsCallResult &result, const JsCallRequest &request);
    void JsGetOpenFile(quint32 callId, JsCallResult &result, const JsCallRequest &request);
    void JsGetUserInfo(quint32 callId, JsCallResult &result, const JsCallRequest &request);

    typedef QString (JsCallUi::*FileDialog)(const QString &, const QString &, const QString &);
    void AnswerFileChoice(quint32 callId, JsCallResult &result, const JsCallRequest &request, FileDialog dialog);
    int CheckDownload(const JsCallRequest &request, QString &fileName, QString &pattern) const;
    void RunDownload(const JsCallRequest &request, const QString &filePath);
    void OnDownloadFinished(const JsCallRequest &request, bool success, const QString &filePath);
    void OnDownLoadCanceled(const JsCallRequest &request);
    void SendCallback(const QString &callbackName, const JsCallResult &result);

    ReplySink m_sink;
    JsCallUi *m_ui = nullptr;
    int m_nPluginId = 0;
    core::plugin::PluginInfo m_plugin;
    // Command name to the name of the page's callback.
    QMap<QString, QString> m_callbacks;
    bool m_bMsgForwarding = false;
};

} // namespace Plugin
} // namespace Zentrova
