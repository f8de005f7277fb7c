/*
 * Redirects a request to the service server by overriding its address, parameters and signature.
 */
#include "common/network/request/ZekServerRequestImpl.h"

#include "common/network/config/NetworkConfig.h"

namespace Zentrova {
namespace network {
namespace request {

ZekServerRequestImpl::ZekServerRequestImpl(QObject *parent)
    : ZekRequestBase(parent)
{
}

QString ZekServerRequestImpl::GetServerUrl() const
{
    return config::NetworkConfig::Instance()->GetZvServerUrl();
}

void ZekServerRequestImpl::FillParams(ParamMap &params)
{
    FillCommonParams(params);
    params.insert("platform", QByteArrayLiteral("pc"));
    // Signed last, because the signature is computed over what the map holds now; a parameter
    // inserted after this line would not be covered.
    params.insert("sign", Sign(params));
}

QByteArray ZekServerRequestImpl::Sign(const ParamMap &params) const
{
    return ServiceSign(params);
}

} // namespace request
} // namespace network
} // namespace Zentrova
