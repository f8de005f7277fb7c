#pragma once

#include "common/network/request/ZekServerRequestImpl.h"

namespace Zentrova {
namespace network {
namespace request {

// A service-server request aimed at the developers' test address.
class ZekISVTestImpl : public ZekServerRequestImpl
{
    Q_OBJECT

public:
    explicit ZekISVTestImpl(QObject *parent = nullptr);

    QString GetServerUrl() const override;
};

} // namespace request
} // namespace network
} // namespace Zentrova
