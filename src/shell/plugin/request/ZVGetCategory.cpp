/*
 * Reads the plug-in categories for one platform into a list of records. SetPlatform comes before
 * the run; RequstResult then passes the reply to the base class, which calls Fill for a readable
 * answer and emits requestFinished. After a failed run the list from the last good one is still
 * there.
 */
#include "shell/plugin/request/ZVGetCategory.h"

#include "common/network/request/JsonText.h"

namespace Zentrova {
namespace Plugin {
namespace request {

using core::plugin::PluginCategory;
using core::plugin::PluginCategoryPtr;

ZVGetCategory::ZVGetCategory(QObject *parent)
    : PluginCatalogueRequest(parent)
{
}

QByteArray ZVGetCategory::GetMethod() const
{
    return QByteArrayLiteral("zentrova.plugin.category.get");
}

QByteArray ZVGetCategory::GetParamJson() const
{
    return QStringLiteral("{\"platform\":\"%1\"}").arg(network::request::JsonEscaped(m_strPlatform)).toUtf8();
}

bool ZVGetCategory::RequstResult(network::http::HTTP_RETURN_STATE, const network::http::HTTP_RETURN_RESULT &result)
{
    const PluginReplyTexts texts{QStringLiteral("plugin_category_get_response"), tr("获取类别失败，请稍后再试！ (%1)"),
                                 tr("获取类别失败，请稍后再试！")};
    return ReadAndReport(result, texts);
}

void ZVGetCategory::SetPlatform(const QString &platform)
{
    m_strPlatform = platform;
}

QList<PluginCategoryPtr> ZVGetCategory::GetCategories() const
{
    return m_lstCategories;
}

void ZVGetCategory::Fill(const QVariantMap &response)
{
    // Reached only for a readable answer, so an answer without categories empties the list.
    m_lstCategories.clear();
    for (const QVariant &element : response.value(QStringLiteral("plugin_categorys")).toList()) {
        const QVariantMap item = element.toMap();
        // A new record per element, because lists handed out earlier still point to the old ones.
        PluginCategoryPtr category(new PluginCategory);
        category->id = item.value(QStringLiteral("id")).toInt();
        category->sort_index = item.value(QStringLiteral("sort_index")).toInt();
        category->name = item.value(QStringLiteral("name")).toString();
        category->identity = item.value(QStringLiteral("identity")).toString();
        category->icon_url = item.value(QStringLiteral("icon_url")).toString();
        // Only type 1 means a single choice; a missing type reads as 0 and gives false.
        category->single_choice = item.value(QStringLiteral("type")).toInt() == 1;
        // When the key is absent the record keeps its initial value, which reading a missing key
        // as 0 would overwrite with false.
        if (item.contains(QStringLiteral("limited_show")))
            category->limited_show = item.value(QStringLiteral("limited_show")).toInt() == 1;
        m_lstCategories.append(category);
    }
}

} // namespace request
} // namespace Plugin
} // namespace Zentrova
