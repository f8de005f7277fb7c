/*
 * Builds a request that names an older and a newer SKU of the current user's shop and turns the
 * answer into one message for the user. The caller sets both SKU fields first, GetParamJson writes
 * them out beside the vender and shop ids, and RequstResult judges the reply. Parameters and final
 * message read the same two fields, so these must stay unchanged until the answer has been
 * handled.
 */
#include "WarePlugin/request/ZekWareRedCommentSync.h"

#include "common/network/config/NetworkConfig.h"
#include "common/network/request/JsonObjectText.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/ZLog.h"

namespace Zentrova {
namespace ware {
namespace request {

ZekWareRedCommentSync::ZekWareRedCommentSync(QObject *parent)
    : ZekRequestBase(parent)
{
}

QByteArray ZekWareRedCommentSync::GetMethod() const
{
    return QByteArrayLiteral("zentrova.good.synchro");
}

QByteArray ZekWareRedCommentSync::GetParamJson() const
{
    const hubnest::CurrentUser *user = utils::HubnestHelp::Instance()->GetCurrentUser();
    network::request::JsonObjectText json(network::request::JsonObjectText::QuotedKeys,
                                          network::request::JsonObjectText::SpaceAfterComma);
    AddNumber(json, QStringLiteral("original_skuid"), oldSkuId);
    AddNumber(json, QStringLiteral("red_skuid"), redSkuId);
    // Without a current user both ids go out as 0, which spares a null dereference.
    AddNumber(json, QStringLiteral("vender_id"), user ? user->GetVenderId() : 0);
    AddNumber(json, QStringLiteral("shop_id"), user ? user->GetShopId() : 0);
    return json.Utf8();
}

QString ZekWareRedCommentSync::GetServerUrl() const
{
    return network::config::NetworkConfig::Instance()->GetPfApiServerUrl();
}

QByteArray ZekWareRedCommentSync::GetVersion() const
{
    return QByteArrayLiteral("1.0");
}

bool ZekWareRedCommentSync::RequstResult(network::http::HTTP_RETURN_STATE,
                                         const network::http::HTTP_RETURN_RESULT &result)
{
    QVariant json;
    QVariant response;
    if (!CheckAnswer(result, QStringLiteral("zentrova.good.synchro_response"), json, response))
        return false;
    const QVariantMap members = response.toMap();
    // A missing code converts to 0, so good_synchro then decides alone; if that is missing too, it
    // reads as false and the call fails.
    const int code = members.value(QStringLiteral("code")).toInt();
    if (code != 0) {
        ZLOG_ERROR("ware", QStringLiteral("api[%1] request failed! json:%2").arg(MethodText(), ReplyForLog(result.body)));
        m_errorMsg = tr("闪购店铺同步sku评论接口调用失败，错误码%1").arg(code);
        return false;
    }
    const bool outcome = members.value(QStringLiteral("good_synchro")).toBool();
    // The message is set on success as well. With oldSkuId 11 and redSkuId 22 it ends in
    // "原始SKU编号为11，新SKU编号为22".
    m_errorMsg = (outcome ? tr("闪购店铺设置成功：") : tr("闪购店铺设置失败："))
                 + tr("原始SKU编号为%1，新SKU编号为%2").arg(oldSkuId).arg(redSkuId);
    ZLOG_ERROR("ware", m_errorMsg);
    return outcome;
}

} // namespace request
} // namespace ware
} // namespace Zentrova
