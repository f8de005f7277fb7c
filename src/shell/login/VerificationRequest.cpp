/*
 * Sends a phone number and the typed code to be checked and reports whether they were accepted.
 * SetPhoneAndCode has to come first, because GetParamJson reads the two stored values when it
 * builds the body. RequstResult hands IsVerified to the inherited ReadReply and emits the outcome.
 */
#include "shell/login/VerificationRequest.h"

#include "common/network/request/JsonObjectText.h"

namespace Zentrova {
namespace network {
namespace request {

VerificationRequest::VerificationRequest(QObject *parent)
    : PhoneVerificationRequestImpl(parent)
{
}

void VerificationRequest::SetPhoneAndCode(const QString &phone, const QString &code)
{
    m_phone = phone;
    m_code = code;
}

QByteArray VerificationRequest::GetMethod() const
{
    return QByteArrayLiteral("zentrova.login.verificationcode.check");
}

QByteArray VerificationRequest::GetParamJson() const
{
    return EncryptParamJson(network::request::JsonObjectText()
                                .Add(QStringLiteral("phone"), m_phone)
                                .Add(QStringLiteral("code"), m_code)
                                .Add(QStringLiteral("timestamp"), QString::fromLatin1(ServerTimestamp()))
                                .Utf8());
}

bool VerificationRequest::RequstResult(http::HTTP_RETURN_STATE, const http::HTTP_RETURN_RESULT &result)
{
    // This text goes out with a success too, so receivers must go by the flag.
    QString strErr = tr("验证失败,请重试！");
    const bool ok = ReadReply(result, &VerificationRequest::IsVerified);
    emit VerificationFinished(ok, strErr);
    return ok;
}

bool VerificationRequest::IsVerified(const QVariantMap &root)
{
    const QVariantMap response = root.value(QStringLiteral("login_verificationcode_sendcheck_response")).toMap();
    if (!HasZeroCode(response))
        return false;
    // A zero code is not enough: a missing verify_result gives an empty map, which counts as not
    // verified.
    const QVariantMap verifyResult = response.value(QStringLiteral("verify_result")).toMap();
    return verifyResult.contains(QStringLiteral("success"))
           && verifyResult.value(QStringLiteral("success")).toBool();
}

} // namespace request
} // namespace network
} // namespace Zentrova
