#pragma once

#include "common/network/request/ZekISVTestImpl.h"
#include "shell/plugin/request/PluginRequestImpl.h"

namespace Zentrova {
namespace Plugin {
namespace request {

// The access token of a plug-in a developer is testing, from the developers'
// test server. Run blocking.
class ISVGetToken : public PluginRequestImpl<network::request::ZekISVTestImpl>
{
    Q_OBJECT

public:
    explicit ISVGetToken(QObject *parent = nullptr);

    QByteArray GetMethod() const override;
    QByteArray GetParamJson() const override;
    bool RequstResult(network::http::HTTP_RETURN_STATE state,
                      const network::http::HTTP_RETURN_RESULT &result) override;

    void SetParams(const QString &appKey, const QString &appSecret, const QString &redirectUrl);
    QString GetAccessToken() const;
    QString GetUid() const;
    QString GetNickName() const;

private:
    QString m_strAppKey = QStringLiteral("");
    QString m_strAppSecret = QStringLiteral("");
    QString m_strRedirectUrl = QStringLiteral("");
    QString m_strAccessToken;
    QString m_strUid = QStringLiteral("");
    QString m_strNickName = QStringLiteral("");
};

} // namespace request
} // namespace Plugin
} // namespace Zentrova
