/*
 * Declares a request that keeps its input, one category id, and its result, a list of overviews,
 * as members. Set the id, run the request, then read the list.
 */
#pragma once

#include "common/core/plugin/PluginOverview.h"
#include "common/network/request/ZekServerRequestImpl.h"
#include "shell/plugin/request/PluginRequestImpl.h"

#include <QList>

namespace Zentrova {
namespace Plugin {
namespace request {

// The overview of one category's plug-ins. Run blocking.
class ZVGetPluginList : public PluginRequestImpl<network::request::ZekServerRequestImpl>
{
    Q_OBJECT

public:
    explicit ZVGetPluginList(QObject *parent = nullptr);

    QByteArray GetMethod() const override;
    QByteArray GetParamJson() const override;
    bool RequstResult(network::http::HTTP_RETURN_STATE state,
                      const network::http::HTTP_RETURN_RESULT &result) override;

    void SetCategoryId(int categoryId);
    QList<core::plugin::PluginOverviewPtr> GetPlugins() const;

private:
    // Appends to m_lstPlugins without clearing it; RequstResult passes the clearing to
    // ReadResponse.
    void Fill(const QVariantMap &response);

    // Stays 0 until SetCategoryId is called, and is sent as it stands.
    int m_nCategoryId = 0;
    QList<core::plugin::PluginOverviewPtr> m_lstPlugins;
};

} // namespace request
} // namespace Plugin
} // namespace Zentrova
