#pragma once

#include "common/core/plugin/PluginCategory.h"
#include "shell/plugin/request/PluginCatalogueRequest.h"

#include <QList>

namespace Zentrova {
namespace Plugin {
namespace request {

// The plug-in categories of the catalogue. Each successful parse replaces the
// list by records of its own; whoever took the earlier ones keeps them.
class ZVGetCategory : public PluginCatalogueRequest
{
    Q_OBJECT

public:
    explicit ZVGetCategory(QObject *parent = nullptr);

    QByteArray GetMethod() const override;
    QByteArray GetParamJson() const override;
    bool RequstResult(network::http::HTTP_RETURN_STATE state,
                      const network::http::HTTP_RETURN_RESULT &result) override;

    void SetPlatform(const QString &platform);
    QList<core::plugin::PluginCategoryPtr> GetCategories() const;

private:
    void Fill(const QVariantMap &response) override;

    QString m_strPlatform;
    QList<core::plugin::PluginCategoryPtr> m_lstCategories;
};

} // namespace request
} // namespace Plugin
} // namespace Zentrova
