/*
 * Asks which plug-ins are subscribed to in the given categories and groups their ids by category.
 * The category ids are stored first and go into the body when it is built; RequstResult supplies
 * the reply's member name and the error texts to ReadAndReport. Fill rebuilds the map from the
 * response it is given.
 */
#include "shell/plugin/request/ZVGetSubscribePlugin.h"

#include "common/network/request/JsonText.h"

namespace Zentrova {
namespace Plugin {
namespace request {

ZVGetSubscribePlugin::ZVGetSubscribePlugin(QObject *parent)
    : PluginCatalogueRequest(parent)
{
}

QByteArray ZVGetSubscribePlugin::GetMethod() const
{
    return QByteArrayLiteral("zentrova.plugin.subscribe.query");
}

QByteArray ZVGetSubscribePlugin::GetParamJson() const
{
    // The ids are free text and so are escaped; "3,5" is sent as {"category_id":"3,5"}.
    return QStringLiteral("{\"category_id\":\"%1\"}").arg(network::request::JsonEscaped(m_strCategoryIds)).toUtf8();
}

bool ZVGetSubscribePlugin::RequstResult(network::http::HTTP_RETURN_STATE,
                                        const network::http::HTTP_RETURN_RESULT &result)
{
    const PluginReplyTexts texts{QStringLiteral("plugin_subscribe_query_response"),
                                 tr("获取订阅关系失败，请稍后再试！ (%1)"), tr("获取订阅关系失败，请稍后再试！")};
    return ReadAndReport(result, texts);
}

void ZVGetSubscribePlugin::SetCategoryIds(const QString &ids)
{
    m_strCategoryIds = ids;
}

QMap<int, QList<int>> ZVGetSubscribePlugin::GetSubscribePlugins() const
{
    return m_mapSubscribePlugins;
}

void ZVGetSubscribePlugin::Fill(const QVariantMap &response)
{
    m_mapSubscribePlugins.clear();
    for (const QVariant &element : response.value(QStringLiteral("plugin_subscribes")).toList()) {
        const QVariantMap item = element.toMap();
        // The first plug-in of a category creates its list. The pairs (1,10), (2,20), (1,11) give
        // 1: 10, 11 and 2: 20, in reply order, with repeats kept.
        m_mapSubscribePlugins[item.value(QStringLiteral("category_id")).toInt()].append(
            item.value(QStringLiteral("plugin_id")).toInt());
    }
}

} // namespace request
} // namespace Plugin
} // namespace Zentrova
