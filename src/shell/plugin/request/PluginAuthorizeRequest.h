#pragma once

#include "common/network/request/ZekServerRequestImpl.h"
#include "shell/plugin/request/PluginRequestImpl.h"

namespace Zentrova {
namespace Plugin {
namespace request {

// The check and the submit of a merchant's authorisation of a vendor's
// plug-in name the plug-in alike and are answered alike: an authorisation
// record with the plug-in's access token and the merchant as the vendor knows
// them. Run blocking.
class PluginAuthorizeRequest : public PluginRequestImpl<network::request::ZekServerRequestImpl>
{
    Q_OBJECT

public:
    QByteArray GetParamJson() const override;

    void SetPlugin(int categoryId, int pluginId);
    QString GetAccessToken() const;
    QString GetUid() const;
    QString GetNickName() const;

protected:
    explicit PluginAuthorizeRequest(QObject *parent = nullptr);

    // True for a readable answer under the check's response name, whose
    // authorisation record is then authorize; the record's common fields are kept.
    bool ReadAuthorize(const network::http::HTTP_RETURN_RESULT &result, const PluginReplyTexts &texts,
                       QVariantMap &authorize);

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
