/*
 * Holds the secret that FakeApiServer gets through SigningKey; a test may replace it at any time
 * with SetAppSecret.
 */
#include "support/FakeOpenPlatformGateway.h"

namespace Zentrova {
namespace test {

FakeOpenPlatformGateway::FakeOpenPlatformGateway(QObject *parent)
    : FakeApiServer(parent)
{
}

void FakeOpenPlatformGateway::SetAppSecret(const QByteArray &secret)
{
    m_appSecret = secret;
}

QByteArray FakeOpenPlatformGateway::SigningKey() const
{
    return m_appSecret;
}

} // namespace test
} // namespace Zentrova
