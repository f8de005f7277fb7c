/*
 * Asks which second factor a fresh login must pass and reports the answer by signal. RequstResult
 * has the base class decrypt and parse the reply, then ReadCheckWay and ReadRequiredCheck walk
 * down to the check way, and an answer they do not know counts as a failure. SetAccessToken has to
 * come before sending, because AccessToken here returns the stored token instead of the current
 * user's.
 */
#include "shell/login/NeedVerificationRequest.h"

namespace Zentrova {
namespace network {
namespace request {

namespace {

const QString kPhoneCheck = QStringLiteral("PHONE_CHECK");
const QString kCaCheck = QStringLiteral("CA_CHECK");
const QString kNoCheck = QStringLiteral("NO_CHECK");

} // namespace

NeedVerificationRequest::NeedVerificationRequest(QObject *parent)
    : PhoneVerificationRequestImpl(parent)
{
}

void NeedVerificationRequest::SetAccessToken(const QString &accessToken)
{
    m_accessToken = accessToken;
}

QByteArray NeedVerificationRequest::GetMethod() const
{
    return QByteArrayLiteral("zentrova.login.security.checkway");
}

QByteArray NeedVerificationRequest::GetParamJson() const
{
    return QByteArrayLiteral("{}");
}

bool NeedVerificationRequest::RequstResult(http::HTTP_RETURN_STATE, const http::HTTP_RETURN_RESULT &result)
{
    // Error text and check type are preset and go out with either result, so a receiver must look
    // at the success flag first: after a failure checkType still reads PHONE_CHECK.
    QString strErr = tr("获取验证方式失败，请重试！");
    QString checkType = kPhoneCheck;
    QString phone;
    const bool ok =
        ReadReply(result, [&](const QVariantMap &root) { return ReadCheckWay(root, checkType, phone); });
    // strErr and checkType are passed as references to these locals, so slots must run directly
    // and not keep the references.
    emit NeedVerificationFinished(ok, strErr, checkType, phone);
    return ok;
}

QByteArray NeedVerificationRequest::AccessToken() const
{
    return m_accessToken.toUtf8();
}

bool NeedVerificationRequest::ReadCheckWay(const QVariantMap &root, QString &checkType, QString &phone)
{
    const QVariant response = root.value(QStringLiteral("login_security_check_way_response"));
    if (response.type() != QVariant::Map || !HasZeroCode(response.toMap()))
        return false;
    const QVariant way = response.toMap().value(QStringLiteral("phone_security_check_way_result"));
    // The key must be present: a missing needCheck would turn into false below and read as "no
    // check needed".
    if (way.type() != QVariant::Map || !way.toMap().contains(QStringLiteral("needCheck")))
        return false;
    if (!way.toMap().value(QStringLiteral("needCheck")).toBool()) {
        checkType = kNoCheck;
        return true;
    }
    return ReadRequiredCheck(way.toMap(), checkType, phone);
}

bool NeedVerificationRequest::ReadRequiredCheck(const QVariantMap &way, QString &checkType, QString &phone)
{
    const QString checkWay = way.value(QStringLiteral("checkWay")).toString();
    // These two ways need no further data, so phone stays empty.
    if (checkWay == kCaCheck || checkWay == kNoCheck) {
        checkType = checkWay;
        return true;
    }
    if (checkWay != kPhoneCheck)
        return false;
    checkType = checkWay;
    phone = way.value(QStringLiteral("phone")).toString();
    // A phone check without a phone to show cannot be carried out, so it fails the whole reply.
    return !phone.isEmpty();
}

} // namespace request
} // namespace network
} // namespace Zentrova
