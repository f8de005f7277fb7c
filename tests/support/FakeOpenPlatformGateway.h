#pragma once

#include "support/FakeApiServer.h"

namespace Zentrova {
namespace test {

// The marketplace's open-platform gateway: requests are signed with the
// application secret, which the test gives it (empty by default, as in a
// shared state without login).
class FakeOpenPlatformGateway : public FakeApiServer
{
    Q_OBJECT

public:
    explicit FakeOpenPlatformGateway(QObject *parent = nullptr);

    void SetAppSecret(const QByteArray &secret);

protected:
    QByteArray SigningKey() const override;

private:
    QByteArray m_appSecret;
};

} // namespace test
} // namespace Zentrova
