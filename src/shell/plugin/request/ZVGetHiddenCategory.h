#pragma once

#include "shell/plugin/request/PluginCatalogueRequest.h"

#include <QStringList>

namespace Zentrova {
namespace Plugin {
namespace request {

// The ids of the categories the merchant hid from the tool bar.
class ZVGetHiddenCategory : public PluginCatalogueRequest
{
    Q_OBJECT

public:
    explicit ZVGetHiddenCategory(QObject *parent = nullptr);

    QByteArray GetMethod() const override;
    QByteArray GetParamJson() const override;
    bool RequstResult(network::http::HTTP_RETURN_STATE state,
                      const network::http::HTTP_RETURN_RESULT &result) override;

    QStringList GetHiddenCategoryIds() const;

private:
    void Fill(const QVariantMap &response) override;

    QStringList m_lstHiddenCategoryIds;
};

} // namespace request
} // namespace Plugin
} // namespace Zentrova
