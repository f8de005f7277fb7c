/*
 * Fetches the account's certificate list and keeps it as the one text the server sent, without
 * splitting it. The base class clears the old list, checks the reply and then calls ReadResponse.
 * Log texts pass through ReplyForLog, which masks the list.
 */
#include "interface/ZVGetCertList.h"

#include <QRegularExpression>

namespace Zentrova {
namespace Plugin {
namespace request {

namespace {

const QString kCertListStatus = QStringLiteral("status");
const QString kListed = QStringLiteral("01");

} // namespace

ZVGetCertList::ZVGetCertList(QObject *parent)
    : ZVCertRequest(parent)
{
}

QString ZVGetCertList::GetCertList() const
{
    return m_certList;
}

QByteArray ZVGetCertList::GetMethod() const
{
    return QByteArrayLiteral("zentrova.cae.certlist");
}

QByteArray ZVGetCertList::GetParamJson() const
{
    return QByteArrayLiteral("{}");
}

void ZVGetCertList::ResetResult()
{
    m_certList.clear();
}

QString ZVGetCertList::RootKey() const
{
    return QStringLiteral("zentrova.car.response");
}

QString ZVGetCertList::FailureSentence() const
{
    return QStringLiteral("获取证书列表失败，请稍后再试！");
}

QString ZVGetCertList::CodeFailureText(int code) const
{
    return QStringLiteral("获取证书列表失败，错误码%1").arg(code);
}

bool ZVGetCertList::ReadResponse(const QVariantMap &response, const QByteArray &reply)
{
    // The request still counts as answered here; the list stays empty from ResetResult, which
    // callers read as no certificate.
    if (!response.contains(kCertListStatus))
        return true;
    const QString status = response.value(kCertListStatus).toString();
    if (status == kListed)
        m_certList = response.value(QStringLiteral("msg")).toString();
    else
        LogRefusedStatus(reply, status);
    return true;
}

QString ZVGetCertList::ReplyForLog(const QByteArray &reply) const
{
    // The inner group steps over escaped characters, so a \" inside the list does not end the
    // match early: "msg": "a\"b" becomes "msg": "***". The first capture keeps the key and its
    // spacing.
    static const QRegularExpression list(QStringLiteral("(\"msg\"\\s*:\\s*)\"(?:[^\"\\\\]|\\\\.)*\""));
    return ZVCertRequest::ReplyForLog(reply).replace(list, QStringLiteral("\\1\"***\""));
}

} // namespace request
} // namespace Plugin
} // namespace Zentrova
