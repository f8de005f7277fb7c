/*
 * Sends the wanted plug-ins of one or more categories in a single request and reports whether the
 * server changed the subscriptions. SetSubscribePlugins stores the map that GetParamJson later
 * turns into text.
 */
#include "shell/plugin/request/ZVChangeSubscribePlugin.h"

#include <QStringList>

namespace Zentrova {
namespace Plugin {
namespace request {

ZVChangeSubscribePlugin::ZVChangeSubscribePlugin(QObject *parent)
    : PluginRequestImpl(parent)
{
}

QByteArray ZVChangeSubscribePlugin::GetMethod() const
{
    return QByteArrayLiteral("zentrova.plugin.subscribe.batch.build");
}

// The server reads the outer key without quotation marks; every value inside
// is a number, so nothing needs escaping.
QByteArray ZVChangeSubscribePlugin::GetParamJson() const
{
    QStringList categories;
    // The map is walked by ascending category id. With 2 mapped to 5 and 7, and 4 to nothing, the
    // text is
    // {plugin_subscribe:[{"category_id":2,"plugin_ids":"5,7"},{"category_id":4,"plugin_ids":""}]};
    // the empty entry must stay, as it is what unsubscribes category 4.
    for (auto it = m_mapSubscribePlugins.cbegin(); it != m_mapSubscribePlugins.cend(); ++it) {
        QStringList ids;
        for (const int id : it.value())
            ids.append(QString::number(id));
        categories.append(QStringLiteral("{\"category_id\":%1,\"plugin_ids\":\"%2\"}")
                              .arg(it.key())
                              .arg(ids.join(QLatin1Char(','))));
    }
    return QStringLiteral("{plugin_subscribe:[%1]}").arg(categories.join(QLatin1Char(','))).toUtf8();
}

bool ZVChangeSubscribePlugin::RequstResult(network::http::HTTP_RETURN_STATE,
                                           const network::http::HTTP_RETURN_RESULT &result)
{
    const PluginReplyTexts texts{QStringLiteral("plugin_subscribe_batch_build_response"),
                                 tr("更改订阅关系接口调用失败，错误码%1"), tr("修改订阅关系失败，请稍后再试！")};
    QVariantMap response;
    // Code 0 alone is not enough: an absent or false update_subscribe also gives false.
    return ReadResponse(result, texts, response) && response.value(QStringLiteral("update_subscribe")).toBool();
}

void ZVChangeSubscribePlugin::SetSubscribePlugins(const QMap<int, QList<int>> &subscriptions)
{
    m_mapSubscribePlugins = subscriptions;
}

} // namespace request
} // namespace Plugin
} // namespace Zentrova
