#pragma once

#include "common/network/request/ZekServerRequestImpl.h"
#include "shell/plugin/request/PluginRequestImpl.h"

namespace Zentrova {
namespace Plugin {
namespace request {

// Whether the merchant authorised a vendor's plug-in: an authorised plug-in
// comes back with its access token, another one with the page that asks for
// the merchant's consent. Run blocking.
class ZVAuthCheck : public PluginRequestImpl<network::request::ZekServerRequestImpl>
{
    Q_OBJECT

public:
    explicit ZVAuthCheck(QObject *parent = nullptr);

    QByteArray GetMethod() const override;
    QByteArray GetParamJson() const override;
    bool RequstResult(network::http::HTTP_RETURN_STATE state,
                      const network::http::HTTP_RETURN_RESULT &result) override;

    void SetPlugin(int categoryId, int pluginId);
    void GetAuthInfo(QString &accessToken, QString &authorizePage) const;
    QString GetAccessToken() const;
    QString GetAuthorizePage() const;
    QString GetUid() const;
    QString GetNickName() const;

private:
    int m_nCategoryId = 0;
    int m_nPluginId = 0;
    QString m_strAccessToken;
    QString m_strAuthorizePage;
    QString m_strUid;
    QString m_strNickName;
};

} // namespace request
} // namespace Plugin
} // namespace Zentrova
