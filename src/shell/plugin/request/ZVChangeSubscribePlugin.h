#pragma once

#include "common/network/request/ZekServerRequestImpl.h"
#include "shell/plugin/request/PluginRequestImpl.h"

#include <QList>
#include <QMap>

namespace Zentrova {
namespace Plugin {
namespace request {

// Replaces the merchant's subscriptions of the given categories. Run blocking;
// true only when the server says it changed them.
class ZVChangeSubscribePlugin : public PluginRequestImpl<network::request::ZekServerRequestImpl>
{
    Q_OBJECT

public:
    explicit ZVChangeSubscribePlugin(QObject *parent = nullptr);

    QByteArray GetMethod() const override;
    QByteArray GetParamJson() const override;
    bool RequstResult(network::http::HTTP_RETURN_STATE state,
                      const network::http::HTTP_RETURN_RESULT &result) override;

    // Category id to the plug-in ids to subscribe; an empty list unsubscribes all.
    void SetSubscribePlugins(const QMap<int, QList<int>> &subscriptions);

private:
    QMap<int, QList<int>> m_mapSubscribePlugins;
};

} // namespace request
} // namespace Plugin
} // namespace Zentrova
