#pragma once

#include "common/network/request/ZekServerRequestImpl.h"
#include "shell/plugin/request/PluginRequestImpl.h"

namespace Zentrova {
namespace Plugin {
namespace request {

// Submits the merchant's authorisation of a vendor's plug-in and receives the
// plug-in's access token. Run blocking.
class ZVAuth : public PluginRequestImpl<network::request::ZekServerRequestImpl>
{
    Q_OBJECT

public:
    explicit ZVAuth(QObject *parent = nullptr);

    QByteArray GetMethod() const override;
    QByteArray GetParamJson() const override;
    bool RequstResult(network::http::HTTP_RETURN_STATE state,
                      const network::http::HTTP_RETURN_RESULT &result) override;

    void SetPlugin(int categoryId, int pluginId);
    QString GetAccessToken() const;
    QString GetUid() const;
    QString GetNickName() const;

private:
    int m_nCategoryId = 0;
    int m_nPluginId = 0;
    QString m_strAccessToken;
    QString m_strUid;
    QString m_strNickName;
};

} // namespace request
} // namespace Plugin
} // namespace Zentrova
