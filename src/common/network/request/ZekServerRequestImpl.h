#pragma once

#include "common/network/request/ZekRequestBase.h"

namespace Zentrova {
namespace network {
namespace request {

// A request to the service server: its own address, the client platform as an
// extra parameter and the service signing constant in place of the application secret.
class ZekServerRequestImpl : public ZekRequestBase
{
    Q_OBJECT

public:
    explicit ZekServerRequestImpl(QObject *parent = nullptr);

    QString GetServerUrl() const override;
    void FillParams(ParamMap &params) override;
    QByteArray Sign(const ParamMap &params) const override;
};

} // namespace request
} // namespace network
} // namespace Zentrova
