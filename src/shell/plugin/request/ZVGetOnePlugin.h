#pragma once

#include "common/core/plugin/PluginInfo.h"
#include "common/network/request/ZekServerRequestImpl.h"
#include "shell/plugin/request/PluginRequestImpl.h"

namespace Zentrova {
namespace Plugin {
namespace request {

// One plug-in's full catalogue record. Run blocking; each successful run
// makes a new record, so one taken earlier is never changed or freed here.
class ZVGetOnePlugin : public PluginRequestImpl<network::request::ZekServerRequestImpl>
{
    Q_OBJECT

public:
    explicit ZVGetOnePlugin(QObject *parent = nullptr);

    QByteArray GetMethod() const override;
    QByteArray GetParamJson() const override;
    QByteArray GetVersion() const override;
    bool RequstResult(network::http::HTTP_RETURN_STATE state,
                      const network::http::HTTP_RETURN_RESULT &result) override;

    void SetPluginId(int pluginId);
    // The record of the last successful run; null before one.
    core::plugin::PluginInfoPtr GetPluginInfo() const;

private:
    static core::plugin::PluginInfoPtr ReadInfo(const QVariantMap &item);

    int m_nPluginId = 0;
    core::plugin::PluginInfoPtr m_pPluginInfo;
};

} // namespace request
} // namespace Plugin
} // namespace Zentrova
