#pragma once

#include "common/network/request/ZekServerRequestImpl.h"
#include "shell/plugin/request/PluginRequestImpl.h"

namespace Zentrova {
namespace Plugin {
namespace request {

// The catalogue reads that the plug-in manager runs queued: each takes what
// it needs from a readable answer and reports once per run, either way.
class PluginCatalogueRequest : public PluginRequestImpl<network::request::ZekServerRequestImpl>
{
    Q_OBJECT

signals:
    void requestFinished(bool bResult);

protected:
    explicit PluginCatalogueRequest(QObject *parent = nullptr);

    // Judges the reply by texts, hands a readable answer to Fill and reports.
    bool ReadAndReport(const network::http::HTTP_RETURN_RESULT &result, const PluginReplyTexts &texts);
    virtual void Fill(const QVariantMap &response) = 0;
};

} // namespace request
} // namespace Plugin
} // namespace Zentrova
