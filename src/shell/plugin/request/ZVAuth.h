#pragma once

#include "shell/plugin/request/PluginAuthorizeRequest.h"

namespace Zentrova {
namespace Plugin {
namespace request {

// Submits the merchant's authorisation of a vendor's plug-in and receives the
// plug-in's access token. Run blocking.
class ZVAuth : public PluginAuthorizeRequest
{
    Q_OBJECT

public:
    explicit ZVAuth(QObject *parent = nullptr);

    QByteArray GetMethod() const override;
    bool RequstResult(network::http::HTTP_RETURN_STATE state, const network::http::HTTP_RETURN_RESULT &result) override;
};

} // namespace request
} // namespace Plugin
} // namespace Zentrova
