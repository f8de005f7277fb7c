/*
 * Asks the open platform whether the shop takes part in flash sales and, if it does, writes the
 * mark into the shared current user. RequstResult turns away failed transfers and empty bodies,
 * then parses, then reads the flag. Its true result means that the question was answered, not that
 * the shop sells in flash sales.
 */
#include "shell/login/RedShopQueryRequest.h"

#include "common/network/config/NetworkConfig.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/QxJsonParser.h"
#include "common/utils/ZLog.h"

namespace Zentrova {
namespace network {
namespace request {

RedShopQueryRequest::RedShopQueryRequest(QObject *parent)
    : ZekServerRequestImpl(parent)
{
}

QByteArray RedShopQueryRequest::GetMethod() const
{
    return QByteArrayLiteral("zentrova.flash.sales");
}

QByteArray RedShopQueryRequest::GetParamJson() const
{
    return QByteArrayLiteral("{}");
}

QString RedShopQueryRequest::GetServerUrl() const
{
    return config::NetworkConfig::Instance()->GetOpServerUrl();
}

QByteArray RedShopQueryRequest::GetVersion() const
{
    return QByteArrayLiteral("1.0");
}

bool RedShopQueryRequest::RequstResult(http::HTTP_RETURN_STATE state, const http::HTTP_RETURN_RESULT &result)
{
    if (state != http::HTTP_STATE_FINISHED || result.body.isEmpty()) {
        // The HTTP status ends the message, as in "(502)".
        m_errorMsg = tr("判断是否闪购商家请求失败，请稍后重试！ (%1)").arg(result.statusCode);
        ZLOG_ERROR("trade", QStringLiteral("api[%1] request return error! json:%2")
                                .arg(MethodText(), BodyForLog(result.body)));
        return false;
    }
    const QString responseName = QStringLiteral("zentrova.flashsales.get_response");
    const QVariantMap reply = ParseReply(result.body);
    // A reply that is no JSON object arrives as an empty map and is refused here as well.
    if (!reply.contains(responseName))
        return false;
    // A missing flag reads as false through toMap and toBool. The user is then left as it is: a
    // mark set earlier is not cleared here.
    if (reply.value(responseName).toMap().value(QStringLiteral("flashsales")).toBool())
        MarkFlashSaleShop();
    return true;
}

QVariantMap RedShopQueryRequest::ParseReply(const QByteArray &body)
{
    QByteArray text = body;
    QVariant json;
    utils::QxJsonParser parser;
    if (!parser.Parse(text, json, true))
        m_errorMsg = tr("获取是否闪购商家请求返回数据错误！");
    return json.toMap();
}

void RedShopQueryRequest::MarkFlashSaleShop()
{
    // Without the shared state there is no shop to mark.
    if (hubnest::CurrentUser *user = utils::HubnestHelp::Instance()->GetCurrentUser())
        user->SetFlashSaleMark(FlashSaleMark);
}

} // namespace request
} // namespace network
} // namespace Zentrova
