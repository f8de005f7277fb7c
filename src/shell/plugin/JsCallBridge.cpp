/*
 * Carries a page's command from its text to its reply. OnJsCall parses it, authenticates the
 * caller, runs the filter check and dispatches by method name; the first step that fails answers
 * with its code and ends the call. Handlers send their own reply through the sink under the page's
 * call id. Download outcomes and pushed messages go out separately as callbacks under call id 0,
 * the pushed ones to the name that reg_receive_msgs left in m_callbacks.
 */
#include "shell/plugin/JsCallBridge.h"

#include "common/network/http/WebAddress.h"
#include "common/network/request/JsonObjectText.h"
#include "common/network/request/JsonScalarText.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/ZVLogStatisticsSingleton.h"
#include "platform/hubnest/CurrentUser.h"
#include "shell/app/ClientVersion.h"
#include "shell/plugin/JsCallErrInfo.h"
#include "shell/plugin/JsCallFilterMap.h"
#include "shell/plugin/JsCallRequest.h"
#include "shell/plugin/JsCallResult.h"
#include "shell/plugin/JsCallUi.h"
#include "shell/plugin/PluginManager.h"

#include <QJsonDocument>
#include <QPointer>
#include <QUrl>

namespace Zentrova {
namespace Plugin {

using network::request::JsonObjectText;
using network::request::JsonStringText;

namespace {

const int kStatisticsCategory = 1;
// Both the command's name in the handler table and the key in m_callbacks under which
// OnMsgReceived finds the callback.
const QString kRegReceiveMsgs = QStringLiteral("reg_receive_msgs");
const QString kCallback = QStringLiteral("callback");
const QString kUrl = QStringLiteral("url");

// Lets an https address without a port equal one written with :443; any other scheme counts as
// port 80.
int DefaultPort(const QString &scheme)
{
    return scheme == QLatin1String("https") ? 443 : 80;
}

// Origins compare by scheme, host and port, the port written or not.
bool SameOrigin(const QUrl &a, const QUrl &b)
{
    // An empty host never matches; otherwise an empty origin would equal an address that was not
    // set.
    const QString scheme = a.scheme().toLower();
    return !a.host().isEmpty() && scheme == b.scheme().toLower()
           && a.host().compare(b.host(), Qt::CaseInsensitive) == 0
           && a.port(DefaultPort(scheme)) == b.port(DefaultPort(scheme));
}

void CountUse(int operationId)
{
    utils::ZVLogStatisticsSingleton::Instance()->AddLogStatistics(kStatisticsCategory, operationId, 1);
}

QString PercentDecoded(const QString &text)
{
    return QUrl::fromPercentEncoding(text.toUtf8());
}

// A pushed message is JSON and goes in as such; anything else goes in as text.
QString PushedValue(const QString &text)
{
    // QJsonDocument accepts only an object or an array at the top level, so {"a":1} goes in
    // unchanged while a bare 12 is wrapped as a string.
    QJsonParseError error;
    QJsonDocument::fromJson(text.toUtf8(), &error);
    return error.error == QJsonParseError::NoError ? text : JsonStringText(text);
}

} // namespace

JsCallBridge::JsCallBridge(QObject *parent)
    : QObject(parent)
{
}

JsCallBridge::~JsCallBridge() = default;

// Keeps a copy: origin, key and secret are checked against it, so a later change to the caller's
// info needs another call.
void JsCallBridge::SetPlugin(int pluginId, const core::plugin::PluginInfo &info)
{
    m_nPluginId = pluginId;
    m_plugin = info;
}

void JsCallBridge::OnJsCall(quint32 callId, const QString &text, const QString &origin)
{
    JsCallRequest request = JsCallRequest::Parse(text);
    JsCallResult result;
    result.method = request.method;
    // A parse error wins over authentication, so a malformed command is answered with its own code
    // whoever sent it.
    result.code = request.code != JsCallErrInfo::Success ? request.code : Authenticate(request, origin);
    if (result.code != JsCallErrInfo::Success) {
        SendJsResult(callId, result);
        return;
    }
    // The reply takes its code from request.code, not from the value Check returns.
    if (JSCallSpace::JsCallFilterMap::Instance().Check(&request) != JsCallErrInfo::Success
        || request.code != JsCallErrInfo::Success) {
        result.code = request.code;
        SendJsResult(callId, result);
        return;
    }
    Dispatch(callId, request, result);
}

// Only the plug-in's own page, holding the plug-in's key and secret, may have
// anything done: another page loaded into the host (a link it followed) may not.
int JsCallBridge::Authenticate(const JsCallRequest &request, const QString &origin) const
{
    // The origin is tested before the keys, so a foreign page gets the same answer whatever key it
    // sends.
    if (!IsPluginOrigin(origin))
        return JsCallErrInfo::OtherReason;
    if (request.appkey != m_plugin.app_key)
        return JsCallErrInfo::AppKeyInvalid;
    if (request.appsecret != m_plugin.app_secret_key)
        return JsCallErrInfo::AppSecretInvalid;
    return JsCallErrInfo::Success;
}

bool JsCallBridge::IsPluginOrigin(const QString &origin) const
{
    // Only scheme, host and port count, not the path. The login-free address is accepted as well
    // because it may lie on another host than the call-back address.
    const QUrl caller(origin);
    return SameOrigin(caller, QUrl(m_plugin.call_back_url))
           || (!m_plugin.start_url.isEmpty() && SameOrigin(caller, QUrl(m_plugin.start_url)));
}

void JsCallBridge::Dispatch(quint32 callId, const JsCallRequest &request, JsCallResult &result)
{
    // Each handler must send the reply itself, as nothing is sent after it returns. The method
    // must be one of these keys: for another name value() gives a null member pointer, which
    // cannot be called, so a new command needs its entry here.
    typedef void (JsCallBridge::*Handler)(quint32, JsCallResult &, const JsCallRequest &);
    static const QMap<QString, Handler> kHandlers = {
        {kRegReceiveMsgs, &JsCallBridge::JsRegReceiveMsgs},
        {QStringLiteral("download_file"), &JsCallBridge::JsDownloadFile},
        {QStringLiteral("get_save_file"), &JsCallBridge::JsGetSaveFile},
        {QStringLiteral("get_open_file"), &JsCallBridge::JsGetOpenFile},
        {QStringLiteral("get_user_info"), &JsCallBridge::JsGetUserInfo},
    };
    (this->*kHandlers.value(request.method))(callId, result, request);
}

void JsCallBridge::SendJsResult(quint32 callId, const JsCallResult &result)
{
    SendToHost(callId, result.ResultReply());
}

void JsCallBridge::SendToHost(quint32 callId, const QString &text)
{
    // Without a sink the text is dropped.
    if (m_sink)
        m_sink(callId, text);
}

void JsCallBridge::JsRegReceiveMsgs(quint32 callId, JsCallResult &result, const JsCallRequest &request)
{
    CountUse(209006);
    const QString callback = request.params.value(kCallback);
    // An empty name is accepted and stored, which stops pushed messages, since OnMsgReceived skips
    // an empty callback. A malformed name is refused and leaves the earlier registration in place.
    if (!callback.isEmpty() && !JsCallResult::IsCallbackName(callback)) {
        result.code = JsCallErrInfo::OtherReason;
    } else {
        m_callbacks.insert(kRegReceiveMsgs, callback);
        result.code = JsCallErrInfo::Success;
    }
    SendJsResult(callId, result);
}

void JsCallBridge::JsGetSaveFile(quint32 callId, JsCallResult &result, const JsCallRequest &request)
{
    CountUse(209005);
    AnswerFileChoice(callId, result, request, &JsCallUi::GetSaveFileName);
}

void JsCallBridge::JsGetOpenFile(quint32 callId, JsCallResult &result, const JsCallRequest &request)
{
    CountUse(209004);
    AnswerFileChoice(callId, result, request, &JsCallUi::GetOpenFileName);
}

// The chosen path, or the empty text when the merchant cancelled.
void JsCallBridge::AnswerFileChoice(quint32 callId, JsCallResult &result, const JsCallRequest &request,
                                    FileDialog dialog)
{
    // The suffix goes into the filter as sent, so "*.txt" gives "文件类型(*.txt)"; title and default
    // name are percent-decoded first, so "a%20b" becomes "a b".
    const QString filter = tr("文件类型(%1)").arg(request.params.value(QStringLiteral("suffix")));
    const QString caption = PercentDecoded(request.params.value(QStringLiteral("title")));
    const QString proposed = PercentDecoded(request.params.value(QStringLiteral("defaultname")));
    // Without a UI the page gets the same empty text as after a cancelled dialog, and the code is
    // still Success.
    result.value = JsonStringText(m_ui ? (m_ui->*dialog)(caption, proposed, filter) : QString());
    result.code = JsCallErrInfo::Success;
    SendJsResult(callId, result);
}

void JsCallBridge::JsGetUserInfo(quint32 callId, JsCallResult &result, const JsCallRequest &)
{
    CountUse(209002);
    // The user may be null; nickname and uid are then empty and the command still succeeds.
    const hubnest::CurrentUser *user = utils::HubnestHelp::Instance()->GetCurrentUser();
    // The key names are the ones the pages have always read, spelling included.
    result.value = JsonObjectText()
                       .Add(QStringLiteral("nickname"), user ? user->GetShopName() : QString())
                       .Add(QStringLiteral("assisantid"), utils::HubnestHelp::Instance()->GetUUID())
                       .Add(QStringLiteral("tocken"), PluginManager::Instance()->GetPluginToken(m_nPluginId))
                       .Add(QStringLiteral("uid"), user ? user->GetUid() : QString())
                       .Add(QStringLiteral("from"), "pc")
                       .Add(QStringLiteral("version"), ClientVersion())
                       .Text();
    result.code = JsCallErrInfo::Success;
    SendJsResult(callId, result);
}

void JsCallBridge::JsDownloadFile(quint32 callId, JsCallResult &result, const JsCallRequest &request)
{
    CountUse(209003);
    QString fileName;
    QString pattern;
    // Checked before the dialog opens, so the user is not asked for a path for a download that
    // would be refused.
    result.code = CheckDownload(request, fileName, pattern);
    if (result.code != JsCallErrInfo::Success) {
        SendJsResult(callId, result);
        return;
    }
    const QString filter = tr("文件类型(%1)").arg(pattern);
    const QString filePath = m_ui ? m_ui->GetSaveFileName(tr("保存文件"), fileName, filter) : QString();
    if (filePath.isEmpty()) {
        result.code = JsCallErrInfo::NoFileChosen;
        SendJsResult(callId, result);
        return;
    }
    // The bridge may be destroyed while RunDownload is under way; m_sink must not be touched after
    // that.
    QPointer<JsCallBridge> alive(this);
    RunDownload(request, filePath);
    // The page's call waited for the dialog; its outcome went to the callback.
    if (alive)
        SendToHost(callId, JsonObjectText().Add(QStringLiteral("result"), QString()).Text());
}

// Only web addresses are fetched, and the callback must be a name.
int JsCallBridge::CheckDownload(const JsCallRequest &request, QString &fileName, QString &pattern) const
{
    const QString url = request.params.value(kUrl);
    const QUrl address(url);
    if (!network::http::IsWebAddress(address))
        return JsCallErrInfo::UrlInvalid;
    const QString callback = request.params.value(kCallback);
    if (!callback.isEmpty() && !JsCallResult::IsCallbackName(callback))
        return JsCallErrInfo::OtherReason;
    // An address ending in "/dir/a.zip" gives the pattern "*zip" and the proposed file name
    // "a.zip". Both a dot and a slash are needed to cut these out, else the address is refused.
    const int dot = url.lastIndexOf(QLatin1Char('.'));
    const int slash = url.lastIndexOf(QLatin1Char('/'));
    if (dot < 0 || slash < 0)
        return JsCallErrInfo::UrlInvalid;
    pattern = url.mid(dot).replace(QLatin1Char('.'), QLatin1Char('*'));
    fileName = url.mid(slash + 1);
    return JsCallErrInfo::Success;
}

void JsCallBridge::RunDownload(const JsCallRequest &request, const QString &filePath)
{
    // JsDownloadFile does not get this far without a UI, because its path would be empty.
    if (!m_ui)
        return;
    // The lambdas hold a guarded pointer and their own copy of the request, so they may run after
    // this call has returned or the bridge is gone.
    QPointer<JsCallBridge> self(this);
    m_ui->RunDownload(
        request.params.value(kUrl), filePath,
        [self, request](bool success, const QString &path) {
            if (self)
                self->OnDownloadFinished(request, success, path);
        },
        [self, request] {
            if (self)
                self->OnDownLoadCanceled(request);
        });
}

void JsCallBridge::OnDownloadFinished(const JsCallRequest &request, bool success, const QString &filePath)
{
    // Success and failure carry the same url and path, so the page can tell which download ended;
    // only the code differs, 0 or 14.
    JsCallResult result;
    result.method = request.method;
    result.code = success ? JsCallErrInfo::Success : JsCallErrInfo::DownloadFailed;
    result.value =
        JsonObjectText().Add(kUrl, request.params.value(kUrl)).Add(QStringLiteral("filepath"), filePath).Text();
    SendCallback(request.params.value(kCallback), result);
}

void JsCallBridge::OnDownLoadCanceled(const JsCallRequest &request)
{
    JsCallResult result;
    result.method = request.method;
    result.code = JsCallErrInfo::DownloadCanceled;
    // No "filepath" here, unlike a finished download: a cancelled one reports just its url, with
    // code 15.
    result.value = JsonObjectText().Add(kUrl, request.params.value(kUrl)).Text();
    SendCallback(request.params.value(kCallback), result);
}

void JsCallBridge::SendCallback(const QString &callbackName, const JsCallResult &result)
{
    // An empty name means the page asked for no callback, so the outcome is not sent.
    if (!callbackName.isEmpty())
        SendToHost(0, result.CallbackReply(callbackName));
}

// The page hears of pushed messages only while the sub-window forwards them
// and after it named its callback; the callback's name stands in "method".
void JsCallBridge::OnMsgReceived(const QString &text)
{
    // value() gives an empty text when nothing was registered, so one test covers both that and an
    // empty registration.
    const QString callback = m_callbacks.value(kRegReceiveMsgs);
    if (!m_bMsgForwarding || callback.isEmpty())
        return;
    JsCallResult result;
    result.method = callback;
    result.code = JsCallErrInfo::Success;
    result.value = PushedValue(text);
    SendCallback(callback, result);
}

} // namespace Plugin
} // namespace Zentrova
