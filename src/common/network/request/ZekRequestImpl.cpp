/*
 * Builds, signs, sends and checks form-encoded calls to the servers. Both ways of starting go
 * through FillAndEncode, where FillParams collects and signs the fields and EncodeForm writes them
 * as a body. A queued reply returns through DeliverResult, while a blocking start hands the reply
 * to RequstResult itself. Result parsers are expected to call CheckResultError first, as it sets
 * the error text and code that the getters and FailureText use.
 */
#include "common/network/request/ZekRequestImpl.h"

#include "common/core/plugin/PluginUserRecord.h"
#include "common/network/config/NetworkConfig.h"
#include "common/network/http/HttpRequestManage.h"
#include "common/network/http/LogRedaction.h"
#include "common/network/http/POST_TASK_PARAM.h"
#include "common/network/http/SyncHttpRequest.h"
#include "common/utils/AesBase64.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/KeySettings.h"
#include "common/utils/QxJsonParser.h"
#include "common/utils/ZLog.h"

#include <QCryptographicHash>

#include <boost/bind/bind.hpp>

namespace Zentrova {
namespace network {
namespace request {

namespace {

const int kQueuedTimeOutMs = 60000;
// SyncHttpRequest's status after its time-out fired.
const qint32 kSyncTimeOutStatus = 201;
// ZekEncryptRequestImpl writes this name as a literal. Both must stay the same, or its Base64 text
// would be neither percent-encoded nor masked in the log.
const char kParamJsonKey[] = "zeltro_param_json";

// Values under other keys enter the form as they are, so a new parameter that may hold '&', '=' or
// '+' belongs in this list.
bool IsEncodedKey(const QByteArray &key)
{
    return key == kParamJsonKey || key == "body";
}

} // namespace

ZekRequestImpl::ZekRequestImpl(QObject *parent)
    : QObject(parent)
{
}

void ZekRequestImpl::SetAccessTokenAndAppKey(const QByteArray &accessToken, const QByteArray &appKey)
{
    m_accessToken = accessToken;
    m_appKey = appKey;
}

QString ZekRequestImpl::GetErrorMsg() const
{
    return m_errorMsg;
}

QString ZekRequestImpl::GetErrorCode() const
{
    return m_errorCode;
}

// Returns once the task is queued; the outcome arrives later in RequstResult. BeforeRequest comes
// ahead of the address and parameters, so a subclass can still change what they are made from.
void ZekRequestImpl::StartRequest()
{
    m_errorMsg.clear();
    BeforeRequest();
    const QString url = GetServerUrl();
    ParamMap params;
    const QByteArray body = FillAndEncode(params);
    // A guarded pointer: a request destroyed while its exchange runs hears nothing.
    const http::HttpResultCallback callback =
        boost::bind(&ZekRequestImpl::DeliverResult, QPointer<ZekRequestImpl>(this),
                    boost::placeholders::_1, boost::placeholders::_2);
    auto *task = new http::POST_TASK_PARAM(url, callback, body, kQueuedTimeOutMs);
    LogRequest(url, params);
    http::HttpRequestManage::Instance()->AddTask(task);
}

// The exchange is local, so no one outside can abort it; the overload below takes the caller's own
// for that.
bool ZekRequestImpl::StartSyncRequest(int timeOutMs)
{
    http::SyncHttpRequest exchange;
    return StartSyncRequest(timeOutMs, exchange);
}

// Blocks until the exchange ends and returns what RequstResult makes of it. BeforeRequest is not
// called on this path.
bool ZekRequestImpl::StartSyncRequest(int timeOutMs, http::SyncHttpRequest &exchange)
{
    m_errorMsg.clear();
    const QString url = GetServerUrl();
    ParamMap params;
    const QByteArray body = FillAndEncode(params);
    const http::HTTP_RETURN_RESULT result = exchange.Post(url, body, timeOutMs, true);
    // The time-out text it hands back is JSON without an error object, which
    // would pass the reply check; it is a failure like a queued time-out.
    if (result.statusCode == kSyncTimeOutStatus)
        return RequstResult(http::HTTP_STATE_TIMEOUT, http::HTTP_RETURN_RESULT(0, QByteArrayLiteral("outtime")));
    // FINISHED says only that the exchange ended: an aborted one also comes here, with status 0.
    return RequstResult(http::HTTP_STATE_FINISHED, result);
}

// Runs FillParams like a real start, so on a ZekEncryptRequestImpl it replaces the time stamp
// against which a reply still under way is matched.
QByteArray ZekRequestImpl::BuildPostBody()
{
    ParamMap params;
    return FillAndEncode(params);
}

void ZekRequestImpl::BeforeRequest()
{
}

void ZekRequestImpl::AfterResult()
{
}

QString ZekRequestImpl::GetServerUrl() const
{
    return config::NetworkConfig::Instance()->GetApiServerUrl();
}

QByteArray ZekRequestImpl::GetVersion() const
{
    return QByteArrayLiteral("2.0");
}

bool ZekRequestImpl::RequstResult(http::HTTP_RETURN_STATE, const http::HTTP_RETURN_RESULT &)
{
    return true;
}

// Appended after the form exactly as returned and outside the signature, so an override must
// supply its own leading '&' and encoding.
QByteArray ZekRequestImpl::GetExtraBody() const
{
    return QByteArray();
}

// The signature goes in last because it covers what the map holds at that moment; a field inserted
// afterwards would be unsigned.
void ZekRequestImpl::FillParams(ParamMap &params)
{
    FillCommonParams(params);
    params.insert("sign", Sign(params));
}

QByteArray ZekRequestImpl::Sign(const ParamMap &params) const
{
    return SignWithKey(params, utils::HubnestHelp::Instance()->GetAppSecret());
}

// Leaves json untouched until the body has parsed; FailureText relies on this to tell no readable
// reply from a rejected one. The HTTP status is not examined here.
bool ZekRequestImpl::CheckResultError(const http::HTTP_RETURN_RESULT &result, QVariant &json)
{
    ZLOG_DEBUG("main", ReplyForLog(result.body));
    if (result.body.isEmpty()) {
        m_errorMsg = tr("返回信息为空");
        ZLOG_ERROR("main", QStringLiteral("api[%1] request return data is empty! json:%2")
                               .arg(MethodText(), ReplyForLog(result.body)));
        return false;
    }
    QByteArray text = result.body;
    QVariant parsed;
    utils::QxJsonParser parser;
    if (!parser.Parse(text, parsed, true)) {
        // Text that is not JSON becomes the message itself, such as the "outtime" of a blocking
        // time-out.
        m_errorMsg = QString::fromUtf8(result.body);
        ZLOG_ERROR("main", QStringLiteral("api[%1] request return json parse failed! json:%2")
                               .arg(MethodText(), ReplyForLog(result.body)));
        return false;
    }
    json = parsed;
    const QVariantMap root = json.toMap();
    if (!root.contains(QStringLiteral("error_response")))
        return true;
    const QVariantMap error = root.value(QStringLiteral("error_response")).toMap();
    m_errorCode = error.value(QStringLiteral("code")).toString();
    m_errorMsg = error.value(QStringLiteral("zh_desc")).toString();
    ZLOG_ERROR("main", QStringLiteral("api[%1] request error:%2").arg(MethodText(), m_errorMsg));
    return false;
}

// Uses m_errorCode only when this very reply carries an error object, so a code kept from an
// earlier reply is not shown.
QString ZekRequestImpl::FailureText(const QString &sentence, const QVariant &json) const
{
    QString code = QString::number(json.isValid() ? RejectedReplyCode : NoReplyCode);
    if (json.toMap().contains(QStringLiteral("error_response")))
        code = m_errorCode;
    return QStringLiteral("%1 (%2)").arg(sentence, code);
}

// response is written only on success; a missing member and one that is not an object both give
// false.
bool ZekRequestImpl::GetResponseObject(const QVariant &json, const QString &name, QVariantMap &response)
{
    const QVariant member = json.toMap().value(name);
    if (member.type() != QVariant::Map)
        return false;
    response = member.toMap();
    return true;
}

bool ZekRequestImpl::IsParamJsonSecret() const
{
    return false;
}

// Takes token and key from the plug-in's record; the signature must then come from PluginSign with
// the same record.
int ZekRequestImpl::UsePluginCredentials(const core::plugin::PluginUserRecord &record)
{
    SetAccessTokenAndAppKey(record.GetAccessToken(), record.GetAppKey());
    return record.GetUserType();
}

QByteArray ZekRequestImpl::PluginSign(const ParamMap &params, const core::plugin::PluginUserRecord &record)
{
    return SignWithKey(params, record.GetAppSecret());
}

QByteArray ZekRequestImpl::CurrentAccessToken()
{
    const hubnest::CurrentUser *user = utils::HubnestHelp::Instance()->GetCurrentUser();
    return user ? user->GetAccessToken() : QByteArray();
}

QByteArray ZekRequestImpl::ServerTimestamp()
{
    return utils::HubnestHelp::Instance()->GetServerTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toLatin1();
}

// Key, then names and values without separators, then the key again: key K with a=1 and b=2 hashes
// "Ka1b2K". Values are signed as they stand before percent-encoding, in the map's iteration order.
QByteArray ZekRequestImpl::SignWithKey(const ParamMap &params, const QByteArray &key)
{
    QByteArray input = key;
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        input += it.key() + it.value();
    input += key;
    return QCryptographicHash::hash(input, QCryptographicHash::Md5).toHex().toUpper();
}

QByteArray ZekRequestImpl::ServiceSign(const ParamMap &params)
{
    return SignWithKey(params, utils::KeySettings::Instance()->GetServiceSignConstant());
}

QByteArray ZekRequestImpl::EncryptParamJson(const QByteArray &json)
{
    QByteArray encrypted;
    utils::AesEncryptToBase64(encrypted, json, utils::KeySettings::Instance()->GetRequestAesKey());
    return encrypted;
}

// The decrypted text must end in "##" and the request's time stamp, which ties the reply to its
// request: with stamp T, {"a":1}##T leaves {"a":1} in reply. On failure reply keeps its encrypted
// text.
bool ZekRequestImpl::DecryptReply(QByteArray &reply, const QString &timestamp)
{
    QByteArray decrypted;
    utils::AesDecryptFromBase64(decrypted, reply, utils::KeySettings::Instance()->GetReplyAesKey());
    if (decrypted.isEmpty()) {
        m_errorMsg = tr("解密失败");
        ZLOG_ERROR("main", QStringLiteral("api[%1] request return data is empty! json:%2")
                               .arg(MethodText(), BodyForLog(reply)));
        return false;
    }
    const QByteArray separator("##");
    const int last = decrypted.lastIndexOf(separator);
    // Without a separator the whole text is compared, and it cannot match because the expected
    // echo starts with "##".
    const QByteArray echo = last < 0 ? decrypted : decrypted.mid(last);
    if (echo != separator + timestamp.toLatin1())
        return false;
    reply = decrypted.left(decrypted.indexOf(separator));
    return true;
}

void ZekRequestImpl::FillCommonParams(ParamMap &params) const
{
    params.insert("access_token", m_accessToken);
    params.insert("app_key", m_appKey);
    params.insert("timestamp", ServerTimestamp());
    params.insert("v", GetVersion());
    params.insert("method", GetMethod());
    params.insert(kParamJsonKey, GetParamJson());
}

QString ZekRequestImpl::BodyForLog(const QByteArray &body)
{
    return QString::fromUtf8(http::RedactFormForLog(body));
}

// Replies are JSON, not forms: their texts may hold '&' and '=' that would
// split a token away from its name.
QString ZekRequestImpl::ReplyForLog(const QByteArray &reply) const
{
    return QString::fromUtf8(http::RedactJsonForLog(reply));
}

QString ZekRequestImpl::MethodText() const
{
    return QString::fromLatin1(GetMethod());
}

// Hands the filled map back as well, so that the log shows the values actually sent instead of a
// second fill with a new time stamp.
QByteArray ZekRequestImpl::FillAndEncode(ParamMap &params)
{
    FillParams(params);
    return EncodeForm(params) + GetExtraBody();
}

QByteArray ZekRequestImpl::EncodeForm(const ParamMap &params)
{
    QList<QByteArray> fields;
    for (auto it = params.cbegin(); it != params.cend(); ++it) {
        const QByteArray value = IsEncodedKey(it.key()) ? it.value().toPercentEncoding() : it.value();
        fields.append(it.key() + '=' + value);
    }
    return fields.join('&');
}

// Takes params by value, so masking the parameter JSON does not touch the caller's map.
void ZekRequestImpl::LogRequest(const QString &url, ParamMap params) const
{
    if (IsParamJsonSecret())
        params.insert(kParamJsonKey, QByteArrayLiteral("***"));
    // Redaction comes before decoding, as a decoded '&' or '=' inside a value would shift the
    // field borders.
    const QByteArray form = http::RedactFormForLog(EncodeForm(params) + GetExtraBody());
    ZLOG_DEBUG("contol", http::RedactUrlForLog(url) + QLatin1Char('?')
                             + QString::fromUtf8(QByteArray::fromPercentEncoding(form)));
}

// The return value of RequstResult is dropped here, so a queued request has to announce its
// outcome from within its override.
void ZekRequestImpl::DeliverResult(const QPointer<ZekRequestImpl> &request, http::HTTP_RETURN_STATE state,
                                   const http::HTTP_RETURN_RESULT &result)
{
    if (request)
        request->RequstResult(state, result);
}

} // namespace request
} // namespace network
} // namespace Zentrova
