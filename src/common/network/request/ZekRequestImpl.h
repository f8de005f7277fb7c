#pragma once

#include "common/network/http/HTTP_RETURN_RESULT.h"
#include "common/network/http/HTTP_RETURN_STATE.h"

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

namespace Zentrova {
namespace core {
namespace plugin {
class PluginUserRecord;
}
} // namespace core

namespace network {
namespace http {
class SyncHttpRequest;
}

namespace request {

// The signed form request every server call of the program is made of. A request
// class names its method and parameter JSON and parses the reply in RequstResult;
// this base adds the common parameters and their signature, builds the form body,
// sends it queued or blocking and checks a JSON reply for the error object.
class ZekRequestImpl : public QObject
{
    Q_OBJECT

public:
    typedef QMap<QByteArray, QByteArray> ParamMap;

    // Codes of the failure texts: the reply was empty or no JSON; the reply was
    // refused for any other reason.
    static constexpr int NoReplyCode = 601;
    static constexpr int RejectedReplyCode = 602;

    explicit ZekRequestImpl(QObject *parent = nullptr);

    void SetAccessTokenAndAppKey(const QByteArray &accessToken, const QByteArray &appKey);
    QString GetErrorMsg() const;
    // The "code" of the last error object; a new start keeps it.
    QString GetErrorCode() const;

    // The reply arrives later in RequstResult, in this object's thread; nothing
    // arrives once the object is gone.
    void StartRequest();
    // Returns what RequstResult returned. A time-out reaches RequstResult as
    // HTTP_STATE_TIMEOUT with the body "outtime", like a queued time-out.
    bool StartSyncRequest(int timeOutMs);
    // The same over an exchange object of the calling thread, so that a
    // series of requests shares its connection.
    bool StartSyncRequest(int timeOutMs, http::SyncHttpRequest &exchange);

    // The form body: every parameter as key=value in key order, joined by "&",
    // then GetExtraBody.
    QByteArray BuildPostBody();

    virtual void BeforeRequest();
    virtual void AfterResult();
    virtual QByteArray GetMethod() const = 0;
    virtual QByteArray GetParamJson() const = 0;
    virtual QString GetServerUrl() const;
    virtual QByteArray GetVersion() const;
    virtual bool RequstResult(http::HTTP_RETURN_STATE state, const http::HTTP_RETURN_RESULT &result);
    virtual QByteArray GetExtraBody() const;
    virtual void FillParams(ParamMap &params);
    virtual QByteArray Sign(const ParamMap &params) const;

protected:
    // The common reply check: false for an empty reply, an "error_response"
    // object or a reply that is no JSON, with the error message set; json
    // receives the parsed reply.
    bool CheckResultError(const http::HTTP_RETURN_RESULT &result, QVariant &json);
    // The failure text of a reply that CheckResultError refused: the sentence
    // followed by " (code)" of the reply's error object, " (601)" when the reply
    // was empty or no JSON, " (602)" otherwise.
    QString FailureText(const QString &sentence, const QVariant &json) const;
    // The object named name at the top of a parsed reply; false when it is missing.
    static bool GetResponseObject(const QVariant &json, const QString &name, QVariantMap &response);
    // Whether the parameter JSON is kept out of the log (requests whose JSON
    // travels encrypted).
    virtual bool IsParamJsonSecret() const;

    // Token and key of a native plug-in's own user record, which also signs
    // its requests; answers the record's merchant model.
    int UsePluginCredentials(const core::plugin::PluginUserRecord &record);
    static QByteArray PluginSign(const ParamMap &params, const core::plugin::PluginUserRecord &record);
    // The current user's access token in the shared state; empty without a user.
    static QByteArray CurrentAccessToken();
    // Timestamp text of the shared state's server clock.
    static QByteArray ServerTimestamp();
    // Upper-case hex MD5 of key, every key and value in map order, key again.
    static QByteArray SignWithKey(const ParamMap &params, const QByteArray &key);
    // The signature the service server checks: its signing constant in place
    // of the application secret.
    static QByteArray ServiceSign(const ParamMap &params);
    // The parameter JSON as the encrypted service-server requests send it:
    // AES under the request key, Base64.
    static QByteArray EncryptParamJson(const QByteArray &json);
    // Decrypts an encrypted service-server reply in place. It must read as JSON,
    // "##" and the time stamp the request was sent with; the reply becomes the
    // JSON. False when it does not decrypt ("解密失败") or echoes another time stamp.
    bool DecryptReply(QByteArray &reply, const QString &timestamp);
    // The six common parameters without the signature.
    void FillCommonParams(ParamMap &params) const;
    QString MethodText() const;
    // A reply body as it may be logged: tokens and other secrets masked.
    static QString BodyForLog(const QByteArray &body);
    // A reply as the reply check logs it; a request whose replies carry
    // secrets of their own masks them here.
    virtual QString ReplyForLog(const QByteArray &reply) const;

    QByteArray m_accessToken;
    QByteArray m_appKey;
    QString m_errorCode;
    QString m_errorMsg;

private:
    QByteArray FillAndEncode(ParamMap &params);
    static QByteArray EncodeForm(const ParamMap &params);
    void LogRequest(const QString &url, ParamMap params) const;
    static void DeliverResult(const QPointer<ZekRequestImpl> &request, http::HTTP_RETURN_STATE state,
                              const http::HTTP_RETURN_RESULT &result);
};

} // namespace request
} // namespace network
} // namespace Zentrova
