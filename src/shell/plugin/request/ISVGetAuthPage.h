#pragma once

#include "common/network/request/ZekISVTestImpl.h"
#include "shell/plugin/request/PluginRequestImpl.h"

namespace Zentrova {
namespace Plugin {
namespace request {

// The consent page for a plug-in a developer is testing, from the developers'
// test server. Run blocking.
class ISVGetAuthPage : public PluginRequestImpl<network::request::ZekISVTestImpl>
{
    Q_OBJECT

public:
    explicit ISVGetAuthPage(QObject *parent = nullptr);

    QByteArray GetMethod() const override;
    QByteArray GetParamJson() const override;
    bool RequstResult(network::http::HTTP_RETURN_STATE state,
                      const network::http::HTTP_RETURN_RESULT &result) override;

    void SetCategoryId(int categoryId);
    QString GetAuthorizePage() const;

private:
    int m_nCategoryId = 0;
    QString m_strAuthorizePage = QStringLiteral("");
};

} // namespace request
} // namespace Plugin
} // namespace Zentrova
