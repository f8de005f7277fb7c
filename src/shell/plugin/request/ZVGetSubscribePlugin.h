#pragma once

#include "shell/plugin/request/PluginCatalogueRequest.h"

#include <QList>
#include <QMap>

namespace Zentrova {
namespace Plugin {
namespace request {

// The plug-ins the merchant subscribed to, by category id.
class ZVGetSubscribePlugin : public PluginCatalogueRequest
{
    Q_OBJECT

public:
    explicit ZVGetSubscribePlugin(QObject *parent = nullptr);

    QByteArray GetMethod() const override;
    QByteArray GetParamJson() const override;
    bool RequstResult(network::http::HTTP_RETURN_STATE state,
                      const network::http::HTTP_RETURN_RESULT &result) override;

    // The category ids asked about, joined by ",".
    void SetCategoryIds(const QString &ids);
    QMap<int, QList<int>> GetSubscribePlugins() const;

private:
    void Fill(const QVariantMap &response) override;

    QString m_strCategoryIds;
    QMap<int, QList<int>> m_mapSubscribePlugins;
};

} // namespace request
} // namespace Plugin
} // namespace Zentrova
