#pragma once

#include "shell/plugin/request/PluginAuthorizeRequest.h"

namespace Zentrova {
namespace Plugin {
namespace request {

// Whether the merchant authorised a vendor's plug-in: an authorised plug-in
// comes back with its access token, another one with the page that asks for
// the merchant's consent. Run blocking.
class ZVAuthCheck : public PluginAuthorizeRequest
{
    Q_OBJECT

public:
    explicit ZVAuthCheck(QObject *parent = nullptr);

    QByteArray GetMethod() const override;
    bool RequstResult(network::http::HTTP_RETURN_STATE state,
                      const network::http::HTTP_RETURN_RESULT &result) override;

    void GetAuthInfo(QString &accessToken, QString &authorizePage) const;
    QString GetAuthorizePage() const;

private:
    QString m_strAuthorizePage;
};

} // namespace request
} // namespace Plugin
} // namespace Zentrova
