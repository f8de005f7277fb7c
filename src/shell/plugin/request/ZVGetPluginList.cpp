/*
 * Asks the server for the plug-ins of one category and turns the reply into overview records. The
 * category must be set before the run, because the request body is built from the stored id.
 * RequstResult leaves the checking of the reply to ReadResponse and lets Fill build the records
 * only when that succeeds. The list is read afterwards through GetPlugins.
 */
#include "shell/plugin/request/ZVGetPluginList.h"

namespace Zentrova {
namespace Plugin {
namespace request {

using core::plugin::PluginOverview;
using core::plugin::PluginOverviewPtr;

ZVGetPluginList::ZVGetPluginList(QObject *parent)
    : PluginRequestImpl(parent)
{
}

QByteArray ZVGetPluginList::GetMethod() const
{
    return QByteArrayLiteral("zentrova.plugin.item.get");
}

QByteArray ZVGetPluginList::GetParamJson() const
{
    // The id is sent as quoted text, so category 7 gives "category_ids":"7"; as an int it needs no
    // JSON escaping. The names in "fields" are the ones Fill reads, so a new field has to be added
    // in both places.
    return QStringLiteral("{\"category_ids\":\"%1\", \"fields\":\"category_id,id,sort_index,name,icon_url,sp_nick,"
                          "introduce\"}")
        .arg(m_nCategoryId)
        .toUtf8();
}

// The overview of the previous run is let go as soon as a reply was readable,
// even when its code then says the run failed.
bool ZVGetPluginList::RequstResult(network::http::HTTP_RETURN_STATE, const network::http::HTTP_RETURN_RESULT &result)
{
    const PluginReplyTexts texts{QStringLiteral("plugin_item_get_response"),
                                 tr("获取插件基础信息接口调用失败，错误码%1"), QString()};
    QVariantMap response;
    // Fill only appends, so the clearing passed in here is what keeps a second run from adding to
    // the first run's plug-ins.
    if (!ReadResponse(result, texts, response, [this] { m_lstPlugins.clear(); }))
        return false;
    Fill(response);
    return true;
}

void ZVGetPluginList::SetCategoryId(int categoryId)
{
    m_nCategoryId = categoryId;
}

QList<PluginOverviewPtr> ZVGetPluginList::GetPlugins() const
{
    return m_lstPlugins;
}

void ZVGetPluginList::Fill(const QVariantMap &response)
{
    // Without "plugin_items" the list is empty and the run still succeeds, with no plug-ins.
    for (const QVariant &element : response.value(QStringLiteral("plugin_items")).toList()) {
        const QVariantMap item = element.toMap();
        PluginOverviewPtr plugin(new PluginOverview);
        plugin->id = item.value(QStringLiteral("id")).toInt();
        plugin->sort_index = item.value(QStringLiteral("sort_index")).toInt();
        plugin->category_id = item.value(QStringLiteral("category_id")).toInt();
        plugin->name = item.value(QStringLiteral("name")).toString();
        plugin->icon_url = item.value(QStringLiteral("icon_url")).toString();
        plugin->sp_nick = item.value(QStringLiteral("sp_nick")).toString();
        plugin->introduce = item.value(QStringLiteral("introduce")).toString();
        m_lstPlugins.append(plugin);
    }
}

} // namespace request
} // namespace Plugin
} // namespace Zentrova
