/*
 * Asks the test server for a plug-in's consent page by category id and keeps the page text from
 * the answer. SetCategoryId has to come before the parameters are built, or id 0 is sent;
 * GetAuthorizePage is meaningful after RequstResult returned true.
 */
#include "shell/plugin/request/ISVGetAuthPage.h"

namespace Zentrova {
namespace Plugin {
namespace request {

ISVGetAuthPage::ISVGetAuthPage(QObject *parent)
    : PluginRequestImpl(parent)
{
}

QByteArray ISVGetAuthPage::GetMethod() const
{
    return QByteArrayLiteral("zentrova.isv.test.authorizepage.get");
}

QByteArray ISVGetAuthPage::GetParamJson() const
{
    return QStringLiteral("{\"category_id\":%1}").arg(m_nCategoryId).toUtf8();
}

bool ISVGetAuthPage::RequstResult(network::http::HTTP_RETURN_STATE, const network::http::HTTP_RETURN_RESULT &result)
{
    // The null third text makes ReadResponse keep the common check's own error.
    const PluginReplyTexts texts{QStringLiteral("plugin_authorize_get_response"), tr("ISV测试接口调用失败，错误码%1"),
                                 QString()};
    QVariantMap response;
    if (!ReadResponse(result, texts, response))
        return false;
    // A missing record or page reads as empty text and still counts as success.
    m_strAuthorizePage =
        response.value(QStringLiteral("plugin_authorize")).toMap().value(QStringLiteral("authorize_page")).toString();
    return true;
}

void ISVGetAuthPage::SetCategoryId(int categoryId)
{
    m_nCategoryId = categoryId;
}

QString ISVGetAuthPage::GetAuthorizePage() const
{
    return m_strAuthorizePage;
}

} // namespace request
} // namespace Plugin
} // namespace Zentrova
