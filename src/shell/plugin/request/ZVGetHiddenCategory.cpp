/*
 * Fetches the ids of the hidden categories, which arrive as one comma-separated text. The base
 * class judges the reply, calls Fill and then signals the end of the run, so the ids are up to
 * date when requestFinished is emitted.
 */
#include "shell/plugin/request/ZVGetHiddenCategory.h"

namespace Zentrova {
namespace Plugin {
namespace request {

ZVGetHiddenCategory::ZVGetHiddenCategory(QObject *parent)
    : PluginCatalogueRequest(parent)
{
}

QByteArray ZVGetHiddenCategory::GetMethod() const
{
    return QByteArrayLiteral("zentrova.plugin.category.hidden.get");
}

QByteArray ZVGetHiddenCategory::GetParamJson() const
{
    return QByteArrayLiteral("{}");
}

bool ZVGetHiddenCategory::RequstResult(network::http::HTTP_RETURN_STATE,
                                       const network::http::HTTP_RETURN_RESULT &result)
{
    const PluginReplyTexts texts{QStringLiteral("plugin_category_hidden_response"),
                                 tr("获取类别失败，请稍后再试！ (%1)"), tr("获取类别失败，请稍后再试！")};
    return ReadAndReport(result, texts);
}

QStringList ZVGetHiddenCategory::GetHiddenCategoryIds() const
{
    return m_lstHiddenCategoryIds;
}

// An empty text says nothing new: the list from before stays.
void ZVGetHiddenCategory::Fill(const QVariantMap &response)
{
    // A member missing at either level ends as empty text.
    const QString ids = response.value(QStringLiteral("plugin_category_hidden"))
                            .toMap()
                            .value(QStringLiteral("category_ids"))
                            .toString();
    // "3,8" becomes the entries "3" and "8", untrimmed. Splitting an empty text would yield one
    // empty id instead of an empty list.
    if (!ids.isEmpty())
        m_lstHiddenCategoryIds = ids.split(QLatin1Char(','));
}

} // namespace request
} // namespace Plugin
} // namespace Zentrova
