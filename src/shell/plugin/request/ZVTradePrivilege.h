#pragma once

#include "common/network/request/ZekEncryptRequestImpl.h"
#include "shell/plugin/request/PluginRequestImpl.h"

namespace Zentrova {
namespace Plugin {
namespace request {

// Whether the logged-in account holds the trade-management right; asked
// encrypted at the parameter-handling address. The right is granted only
// when the run returns true and HasPrivilege says so.
class ZVTradePrivilege : public PluginRequestImpl<network::request::ZekEncryptRequestImpl>
{
    Q_OBJECT

public:
    explicit ZVTradePrivilege(QObject *parent = nullptr);

    QByteArray GetMethod() const override;
    QByteArray GetParamJson() const override;
    QString GetServerUrl() const override;
    bool RequstResult(network::http::HTTP_RETURN_STATE state,
                      const network::http::HTTP_RETURN_RESULT &result) override;

    bool HasPrivilege() const;

private:
    bool m_bHasPrivilege = false;
};

} // namespace request
} // namespace Plugin
} // namespace Zentrova
