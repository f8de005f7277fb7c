#pragma once

#include "common/network/request/ZekServerRequestImpl.h"
#include "shell/plugin/PluginEvaluationInfo.h"
#include "shell/plugin/request/PluginRequestImpl.h"

namespace Zentrova {
namespace Plugin {
namespace request {

// A plug-in's rating summary, by its service code. Run blocking; each
// successful run makes a new summary, so one taken earlier never changes.
class ZVPluginEvaluationGet : public PluginRequestImpl<network::request::ZekServerRequestImpl>
{
    Q_OBJECT

public:
    explicit ZVPluginEvaluationGet(QObject *parent = nullptr);

    QByteArray GetMethod() const override;
    QByteArray GetParamJson() const override;
    QByteArray GetVersion() const override;
    bool RequstResult(network::http::HTTP_RETURN_STATE state,
                      const network::http::HTTP_RETURN_RESULT &result) override;

    void SetServerId(const QString &serverId);
    // The summary of the last successful run; null before one.
    PluginEvaluationInfoPtr GetResult() const;

private:
    QString m_serverId;
    PluginEvaluationInfoPtr m_result;
};

} // namespace request
} // namespace Plugin
} // namespace Zentrova
