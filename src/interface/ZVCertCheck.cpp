/*
 * Sends a challenge, its signature and the certificate's serial number to the server and keeps the
 * verdict as one flag. The base class drives the reply: it calls ResetResult first and
 * ReadResponse once a response with code 0 is found. The setters come before the request, because
 * GetParamJson builds the text from what they stored.
 */
#include "interface/ZVCertCheck.h"

#include "common/network/request/JsonObjectText.h"
#include "common/network/request/JsonScalarText.h"

namespace Zentrova {
namespace Plugin {
namespace request {

namespace {

const QString kCertCheckStatus = QStringLiteral("status");
const QString kVerified = QStringLiteral("0x1");

} // namespace

ZVCertCheck::ZVCertCheck(QObject *parent)
    : ZVCertRequest(parent)
{
}

void ZVCertCheck::SetOriToSign(const QString &challenge)
{
    m_oriToSign = challenge;
}

void ZVCertCheck::SetSignedData(const QString &signedData)
{
    m_signedData = signedData;
}

void ZVCertCheck::SetSerialNumber(const QString &serialNumber)
{
    m_serialNumber = serialNumber;
}

bool ZVCertCheck::GetResult() const
{
    return m_result;
}

QByteArray ZVCertCheck::GetMethod() const
{
    return QByteArrayLiteral("zentrova.cae.check");
}

// The server reads the text as it has always been sent, blank after the first colon included.
QByteArray ZVCertCheck::GetParamJson() const
{
    return network::request::JsonObjectText()
        .AddRaw(QStringLiteral("oriToSign"), QLatin1Char(' ') + network::request::JsonStringText(m_oriToSign))
        .Add(QStringLiteral("signedData"), m_signedData)
        .Add(QStringLiteral("serialNumber"), m_serialNumber)
        .Utf8();
}

void ZVCertCheck::ResetResult()
{
    // Cleared before the reply is read, so a run that fails early cannot leave the true of an
    // earlier one.
    m_result = false;
}

QString ZVCertCheck::RootKey() const
{
    return QStringLiteral("zentrova.car.response");
}

QString ZVCertCheck::FailureSentence() const
{
    return QStringLiteral("证书验证失败，请稍后再试！");
}

QString ZVCertCheck::CodeFailureText(int code) const
{
    return QStringLiteral("证书验证失败，错误码%1").arg(code);
}

bool ZVCertCheck::ReadResponse(const QVariantMap &response, const QByteArray &reply)
{
    // Returning true means the server answered, not that it accepted: without a status the flag
    // stays false, so callers must also ask GetResult.
    if (!response.contains(kCertCheckStatus))
        return true;
    const QString status = response.value(kCertCheckStatus).toString();
    // The comparison is with the exact text: "0x1" verifies, while "1" or "0x01" is logged as
    // refused.
    if (status == kVerified)
        m_result = true;
    else
        LogRefusedStatus(reply, status);
    return true;
}

} // namespace request
} // namespace Plugin
} // namespace Zentrova
