/*
 * Builds the encrypted login request and turns the server's answer into one LoginRequestFinish
 * signal. The credentials are RSA-encrypted into the parameter body together with the client's AES
 * key, and the reply is decrypted with that same key. RequstResult checks transport, decryption,
 * refusal and token in that order, and each failure leaves through Fail. Login details and public
 * key must be set before the request is sent.
 */
#include "shell/login/LoginRequet.h"

#include "common/network/config/NetworkConfig.h"
#include "common/network/request/JsonObjectText.h"
#include "common/utils/AesBase64.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/QxJsonParser.h"
#include "common/utils/RsaCipher.h"
#include "common/utils/ZLog.h"

namespace Zentrova {
namespace network {
namespace request {

namespace {

// Vender ids of this length belong to shops of the model below, whatever the reply says.
const int kSevenDigitVenderIdLength = 7;
// Replaces the reply's own model, see ToResponse.
const qint32 kSevenDigitVenderModel = 911;

} // namespace

LoginRequet::LoginRequet(QObject *parent)
    : ZekRequestImpl(parent)
{
    // Lets the response be carried by queued signal connections.
    qRegisterMetaType<LOGIN_RESPONSE>("LOGIN_RESPONSE");
}

void LoginRequet::SetLoginInfo(const QString &name, const QString &password)
{
    m_name = name;
    m_password = password;
}

// The key in PEM form, used by GetParamJson to encrypt the login text.
void LoginRequet::SetPubKey(const QByteArray &pem)
{
    m_pubKey = pem;
}

QByteArray LoginRequet::GetMethod() const
{
    return QByteArrayLiteral("zentrova.login");
}

QByteArray LoginRequet::GetParamJson() const
{
    // A key that cannot be read leaves the body empty; the server then refuses the login.
    QByteArray cipherText;
    utils::RsaCipher rsa;
    rsa.PublicEncrypt(m_pubKey, LoginText(), cipherText, utils::RsaCipher::Pkcs1);
    // The cipher text is binary, so it is Base64-encoded to fit into a JSON string.
    return network::request::JsonObjectText().Add(QStringLiteral("body"), QString::fromLatin1(cipherText.toBase64())).Utf8();
}

QString LoginRequet::GetServerUrl() const
{
    return config::NetworkConfig::Instance()->GetLoginUrl();
}

// Emits LoginRequestFinish exactly once on each path; the return value tells whether the login
// succeeded.
bool LoginRequet::RequstResult(http::HTTP_RETURN_STATE state, const http::HTTP_RETURN_RESULT &result)
{
    // This message carries the HTTP status, while later failures carry a code of their own or the
    // server's text.
    if (state != http::HTTP_STATE_FINISHED || result.body.isEmpty()) {
        ZLOG_ERROR("trade", QStringLiteral("api[%1] request return error! json:%2")
                                .arg(MethodText(), BodyForLog(result.body)));
        return Fail(tr("登录失败，请稍后重试！ (%1)").arg(result.statusCode));
    }
    QVariantMap reply;
    if (!ReadReply(result.body, reply)) {
        ZLOG_ERROR("main", QStringLiteral("api[%1] request return json parse failed! json:%2")
                               .arg(MethodText(), BodyForLog(result.body)));
        return Fail(tr("登录失败，请稍后再试！ (%1)").arg(NoReplyCode));
    }
    // The mere presence of "code" marks a refusal, whatever its value.
    if (reply.contains(QStringLiteral("code")))
        return Fail(RefusalText(reply));
    const LOGIN_RESPONSE response = ToResponse(reply);
    // An answer without a token cannot open the shop; it is no login.
    if (response.token.isEmpty())
        return Fail(tr("登录失败，请稍后再试！ (%1)").arg(RejectedReplyCode));
    emit LoginRequestFinish(response, QString());
    return true;
}

void LoginRequet::FillParams(ParamMap &params)
{
    params.insert("timestamp", ServerTimestamp());
    params.insert("method", GetMethod());
    params.insert("zeltro_param_json", GetParamJson());
    params.insert("v", GetVersion());
    params.insert("platform", QByteArrayLiteral("pc"));
    // Comes last because the signature is computed over the parameters inserted so far, before
    // "sign" itself is among them.
    params.insert("sign", Sign(params));
}

QByteArray LoginRequet::Sign(const ParamMap &params) const
{
    return ServiceSign(params);
}

bool LoginRequet::IsParamJsonSecret() const
{
    return true;
}

// Percent-encoding keeps a name from breaking the pairs: "a&b" becomes "a%26b".
QByteArray LoginRequet::LoginText() const
{
    const utils::HubnestHelp *hubnest = utils::HubnestHelp::Instance();
    // One pass over the template: the encoded name's '%' must not be taken for a place-holder.
    const QString text = QStringLiteral("pin=%1&pwd=%2&assistant_id=%3&version=%4&aes=%5")
                             .arg(QString::fromLatin1(m_name.toUtf8().toPercentEncoding()), m_password,
                                  hubnest->GetUUID(), hubnest->GetZentrovaVersion(),
                                  QString::fromLatin1(hubnest->GetAesKey()));
    return text.toUtf8();
}

// Decrypts, parses and accepts only a JSON object; reply is left untouched on failure.
bool LoginRequet::ReadReply(const QByteArray &body, QVariantMap &reply) const
{
    QByteArray plain;
    utils::AesDecryptFromBase64(plain, body, utils::HubnestHelp::Instance()->GetAesKey());
    QVariant json;
    utils::QxJsonParser parser;
    // Nothing decrypted "parses" as empty text; only an object is an answer.
    if (!parser.Parse(plain, json, true) || json.type() != QVariant::Map)
        return false;
    reply = json.toMap();
    return true;
}

// Prefers the server's own description and falls back to a general text with the code.
QString LoginRequet::RefusalText(const QVariantMap &reply)
{
    const QString description = reply.value(QStringLiteral("error_description")).toString();
    if (!description.isEmpty())
        return description;
    return tr("登录失败，请稍后再试！ (%1)").arg(reply.value(QStringLiteral("code")).toString());
}

// Missing fields become empty or 0, so a reply without "model" gives 0 and not the struct's
// initial -1.
LOGIN_RESPONSE LoginRequet::ToResponse(const QVariantMap &reply)
{
    LOGIN_RESPONSE response;
    // The reply counts in milliseconds: 1700000000123 becomes 1700000000.
    response.timestamp = static_cast<quint32>(reply.value(QStringLiteral("timestamp")).toULongLong() / 1000);
    response.token = reply.value(QStringLiteral("token")).toString().toUtf8();
    response.appsecret = reply.value(QStringLiteral("appsecret")).toString().toUtf8();
    response.appkey = reply.value(QStringLiteral("appkey")).toString().toUtf8();
    const QVariant venderId = reply.value(QStringLiteral("venderId"));
    response.venderId = venderId.toLongLong();
    // Counts the characters of the id's text: 1234567 gives 911, while 12345678 takes the model
    // from the reply.
    response.model = venderId.toString().length() == kSevenDigitVenderIdLength
                         ? kSevenDigitVenderModel
                         : reply.value(QStringLiteral("model")).toInt();
    response.subPin = reply.value(QStringLiteral("subPin")).toInt();
    response.shopName = reply.value(QStringLiteral("shopName")).toString();
    response.shopId = reply.value(QStringLiteral("shopId")).toLongLong();
    return response;
}

// Stores the text before emitting, so a receiver that asks for it sees the current one. Returning
// false lets callers fail and leave in one statement.
bool LoginRequet::Fail(const QString &errorMsg)
{
    m_errorMsg = errorMsg;
    emit LoginRequestFinish(LOGIN_RESPONSE(), m_errorMsg);
    return false;
}

} // namespace request
} // namespace network
} // namespace Zentrova
