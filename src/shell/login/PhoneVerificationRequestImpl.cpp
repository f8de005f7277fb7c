/*
 * Builds and signs the second-factor requests and reads their replies. FillParams keeps the time
 * stamp it sends in m_timestamp, OpenReply checks the decrypted reply against it, ParseReply makes
 * a map of the text, and the derived class's check judges that map. An object can therefore have
 * only one request under way: filling the parameters again replaces the stamp that the outstanding
 * reply must echo.
 */
#include "shell/login/PhoneVerificationRequestImpl.h"

#include "common/network/config/NetworkConfig.h"
#include "common/utils/QxJsonParser.h"
#include "common/utils/ZLog.h"

namespace Zentrova {
namespace network {
namespace request {

PhoneVerificationRequestImpl::PhoneVerificationRequestImpl(QObject *parent)
    : ZekRequestImpl(parent)
{
}

QString PhoneVerificationRequestImpl::GetServerUrl() const
{
    return config::NetworkConfig::Instance()->GetPhoneVerificationUrl();
}

QByteArray PhoneVerificationRequestImpl::GetVersion() const
{
    return QByteArrayLiteral("3.0");
}

void PhoneVerificationRequestImpl::FillParams(ParamMap &params)
{
    const QByteArray timestamp = ServerTimestamp();
    m_timestamp = QString::fromLatin1(timestamp);
    params.insert("timestamp", timestamp);
    params.insert("method", GetMethod());
    params.insert("zeltro_param_json", GetParamJson());
    params.insert("v", GetVersion());
    params.insert("access_token", AccessToken());
    // The signature is made from the map as filled so far, so it comes last; a parameter inserted
    // later would not be part of it.
    params.insert("sign", Sign(params));
}

QByteArray PhoneVerificationRequestImpl::Sign(const ParamMap &params) const
{
    return ServiceSign(params);
}

bool PhoneVerificationRequestImpl::IsParamJsonSecret() const
{
    return true;
}

QByteArray PhoneVerificationRequestImpl::AccessToken() const
{
    return CurrentAccessToken();
}

bool PhoneVerificationRequestImpl::OpenReply(const http::HTTP_RETURN_RESULT &result, QByteArray &json)
{
    // Decryption works on this copy, so result keeps the body as it was received.
    json = result.body;
    if (!DecryptReply(json, m_timestamp))
        return false;
    ZLOG_DEBUG("main", BodyForLog(json));
    return true;
}

bool PhoneVerificationRequestImpl::ReadReply(const http::HTTP_RETURN_RESULT &result, const ReplyCheck &accept)
{
    QByteArray json;
    QVariantMap root;
    // The order matters: accept sees only a root object that was decrypted and parsed.
    if (!OpenReply(result, json) || !ParseReply(json, root))
        return false;
    if (accept(root))
        return true;
    LogUnreadable(json);
    return false;
}

bool PhoneVerificationRequestImpl::HasZeroCode(const QVariantMap &response)
{
    bool isNumber = false;
    const int code = response.value(QStringLiteral("code")).toInt(&isNumber);
    // A missing code also converts to 0, so the conversion flag has to be tested as well: 0 and
    // "0" pass, while an absent, empty or non-numeric code fails.
    return isNumber && code == 0;
}

bool PhoneVerificationRequestImpl::ParseReply(const QByteArray &json, QVariantMap &root) const
{
    if (json.isEmpty()) {
        ZLOG_ERROR("main", QStringLiteral("api[%1] request return data is empty! json:%2")
                               .arg(MethodText(), BodyForLog(json)));
        return false;
    }
    // The parser gets its own copy, which leaves json unchanged for the log entry on failure.
    QByteArray text = json;
    QVariant parsed;
    utils::QxJsonParser parser;
    // Valid JSON whose root is an array or a plain value is refused too, since the checks look up
    // names in an object.
    if (!parser.Parse(text, parsed, true) || parsed.type() != QVariant::Map) {
        LogUnreadable(json);
        return false;
    }
    root = parsed.toMap();
    return true;
}

void PhoneVerificationRequestImpl::LogUnreadable(const QByteArray &json) const
{
    ZLOG_ERROR("main", QStringLiteral("api[%1] request return json parse failed! json:%2")
                           .arg(MethodText(), BodyForLog(json)));
}

} // namespace request
} // namespace network
} // namespace Zentrova
