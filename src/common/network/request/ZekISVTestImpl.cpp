/*
 * Changes only where a service-server request goes: the address is read from the configuration
 * whenever the request asks for it.
 */
#include "common/network/request/ZekISVTestImpl.h"

#include "common/network/config/NetworkConfig.h"

namespace Zentrova {
namespace network {
namespace request {

ZekISVTestImpl::ZekISVTestImpl(QObject *parent)
    : ZekServerRequestImpl(parent)
{
}

QString ZekISVTestImpl::GetServerUrl() const
{
    return config::NetworkConfig::Instance()->GetIsvTestUrl();
}

} // namespace request
} // namespace network
} // namespace Zentrova
