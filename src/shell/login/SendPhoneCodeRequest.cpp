/*
 * Requests a verification code for a phone and reports the outcome by signal. The phone and a
 * server time stamp are packed into an encrypted JSON parameter; the reply is decrypted by the
 * base class and then judged by CheckResultError. SetPhone has to be called before sending.
 */
#include "shell/login/SendPhoneCodeRequest.h"

#include "common/network/request/JsonObjectText.h"

namespace Zentrova {
namespace network {
namespace request {

SendPhoneCodeRequest::SendPhoneCodeRequest(QObject *parent)
    : PhoneVerificationRequestImpl(parent)
{
}

void SendPhoneCodeRequest::SetPhone(const QString &phone)
{
    m_phone = phone;
}

QByteArray SendPhoneCodeRequest::GetMethod() const
{
    return QByteArrayLiteral("zentrova.login.verificationcode.send");
}

QByteArray SendPhoneCodeRequest::GetParamJson() const
{
    // This time stamp is fetched separately from the one FillParams keeps; the echo in the reply
    // is checked against the latter.
    return EncryptParamJson(network::request::JsonObjectText()
                                .Add(QStringLiteral("phone"), m_phone)
                                .Add(QStringLiteral("timestamp"), QString::fromLatin1(ServerTimestamp()))
                                .Utf8());
}

bool SendPhoneCodeRequest::RequstResult(http::HTTP_RETURN_STATE, const http::HTTP_RETURN_RESULT &result)
{
    const bool ok = CheckErr(result);
    QString strErr = ok ? QStringLiteral("%1").arg(QString::fromUtf8(result.body)) : tr("验证失败");
    emit SendCodeFinished(ok, strErr);
    return ok;
}

bool SendPhoneCodeRequest::CheckErr(const http::HTTP_RETURN_RESULT &result)
{
    QByteArray json;
    if (!OpenReply(result, json))
        return false;
    QVariant parsed;
    // The decrypted text is wrapped into a new result with the old status code, since result
    // itself still holds the cipher text.
    return CheckResultError(http::HTTP_RETURN_RESULT(result.statusCode, json), parsed);
}

} // namespace request
} // namespace network
} // namespace Zentrova
