#pragma once

#include "common/network/request/ZekRequestImpl.h"

namespace Zentrova {
namespace network {
namespace request {

// The usual base of request classes: access token and application key are
// those of the shared state when the request is made.
class ZekRequestBase : public ZekRequestImpl
{
    Q_OBJECT

public:
    explicit ZekRequestBase(QObject *parent = nullptr);
};

} // namespace request
} // namespace network
} // namespace Zentrova
