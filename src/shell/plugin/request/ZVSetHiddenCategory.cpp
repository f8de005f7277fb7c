/*
 * Sends the list of hidden category ids to the server and reports only whether that worked. The
 * list is set before the run and joined into the body when it is built.
 */
#include "shell/plugin/request/ZVSetHiddenCategory.h"

#include "common/network/request/JsonText.h"

namespace Zentrova {
namespace Plugin {
namespace request {

ZVSetHiddenCategory::ZVSetHiddenCategory(QObject *parent)
    : PluginRequestImpl(parent)
{
}

QByteArray ZVSetHiddenCategory::GetMethod() const
{
    return QByteArrayLiteral("zentrova.plugin.category.hidden.set");
}

QByteArray ZVSetHiddenCategory::GetParamJson() const
{
    // The ids "3" and "8" become "3,8"; an empty list is sent too, as an empty string.
    const QString ids = m_lstHiddenCategoryIds.join(QLatin1Char(','));
    return QStringLiteral("{\"category_ids\":\"%1\"}").arg(network::request::JsonEscaped(ids)).toUtf8();
}

bool ZVSetHiddenCategory::RequstResult(network::http::HTTP_RETURN_STATE,
                                       const network::http::HTTP_RETURN_RESULT &result)
{
    const PluginReplyTexts texts{QStringLiteral("plugin_category_hidden_response"),
                                 tr("获取隐藏类别接口调用失败，错误码%1"), tr("更改订阅关系失败，请稍后再试！")};
    // ReadResponse needs somewhere to put the object, but nothing is taken from it.
    QVariantMap response;
    return ReadResponse(result, texts, response);
}

void ZVSetHiddenCategory::SetHiddenCategoryIds(const QStringList &ids)
{
    m_lstHiddenCategoryIds = ids;
}

} // namespace request
} // namespace Plugin
} // namespace Zentrova
