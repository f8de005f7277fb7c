/*
 * Asks the time server for its clock and keeps the plain text of the reply, without any JSON
 * parsing. RequstResult stores the text before it emits requestFinished, so a receiver can call
 * GetServerTime at once.
 */
#include "shell/request/ZekServerTimeGet.h"

#include "common/network/config/NetworkConfig.h"

#include <QRegularExpression>

namespace Zentrova {
namespace network {
namespace request {

ZekServerTimeGet::ZekServerTimeGet(QObject *parent)
    : ZekServerRequestImpl(parent)
{
}

QByteArray ZekServerTimeGet::GetMethod() const
{
    return QByteArrayLiteral("zentrova.server.time");
}

QByteArray ZekServerTimeGet::GetParamJson() const
{
    return QByteArray();
}

QString ZekServerTimeGet::GetServerUrl() const
{
    return config::NetworkConfig::Instance()->GetTimeServerUrl();
}

QByteArray ZekServerTimeGet::GetVersion() const
{
    return QByteArrayLiteral("1.0");
}

bool ZekServerTimeGet::RequstResult(http::HTTP_RETURN_STATE, const http::HTTP_RETURN_RESULT &result)
{
    // Any other status leaves an empty text, which then fails the check below and is reported as
    // false.
    m_serverTime = result.statusCode == 200 ? QString::fromLatin1(result.body) : QString();
    const bool valid = IsDateTime(m_serverTime);
    emit requestFinished(valid);
    return valid;
}

QString ZekServerTimeGet::GetServerTime() const
{
    return m_serverTime;
}

bool ZekServerTimeGet::IsDateTime(const QString &text)
{
    // Anchored to the whole body: even a trailing line break makes the time invalid. The pattern
    // is built once and shared by later calls.
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral(
        "^(\\d{4})-(0\\d{1}|1[0-2])-(0\\d{1}|[12]\\d{1}|3[01])\\s(0\\d{1}|1\\d{1}|2[0-3]):[0-5]\\d{1}:([0-5]\\d{1})$")));
    return pattern.match(text).hasMatch();
}

} // namespace request
} // namespace network
} // namespace Zentrova
