/*
 * Asks for the figures of requestDate and sorts the reply into shopInfo by group. RequstResult
 * first lets CheckResultError parse the body, then looks for the response object and its code, and
 * only then has FillFigures replace the old figures. finished() comes last, so its receivers find
 * the new ones in place.
 */
#include "shell/request/ZVGetShopInfo.h"

#include "common/network/config/NetworkConfig.h"
#include "common/network/request/JsonObjectText.h"
#include "common/utils/ZLog.h"

namespace Zentrova {
namespace network {
namespace request {

ZVGetShopInfo::ZVGetShopInfo(QObject *parent)
    : ZekServerRequestImpl(parent)
{
}

QByteArray ZVGetShopInfo::GetMethod() const
{
    return QByteArrayLiteral("zentrova.shop.info.saf.get");
}

QByteArray ZVGetShopInfo::GetParamJson() const
{
    // The day goes out as eight digits without separators, 5 January ending in "0105". An unset
    // requestDate becomes an empty text, so set it before starting.
    return network::request::JsonObjectText()
        .Add(QStringLiteral("date"), requestDate.toString(QStringLiteral("yyyyMMdd")))
        .Utf8();
}

QString ZVGetShopInfo::GetServerUrl() const
{
    return config::NetworkConfig::Instance()->GetShopInfoUrl();
}

bool ZVGetShopInfo::RequstResult(http::HTTP_RETURN_STATE, const http::HTTP_RETURN_RESULT &result)
{
    QVariant json;
    if (!CheckResultError(result, json))
        return false;
    QVariantMap response;
    // A reply without the response object is refused, not read as no figures.
    const int code = GetResponseObject(json, QStringLiteral("zentrova.shop.info.saf.get_response"), response)
        ? response.value(QStringLiteral("code")).toInt()
        : RejectedReplyCode;
    // A response object that carries no code reads as 0 and so counts as success.
    if (code != 0) {
        ZLOG_ERROR("main", QStringLiteral("api[%1] request failed! json:%2").arg(MethodText(), BodyForLog(result.body)));
        m_errorMsg = tr("店铺信息接口调用失败，错误码%1").arg(code);
        return false;
    }
    FillFigures(response.value(QStringLiteral("shop_info")).toList());
    emit finished();
    return true;
}

void ZVGetShopInfo::FillFigures(const QVariantList &figures)
{
    // Cleared only once the reply was accepted. An accepted reply with an empty list leaves no
    // figures.
    shopInfo.clear();
    for (const QVariant &figure : figures) {
        const QVariantMap fields = figure.toMap();
        ShopInfoItem item;
        item.key = fields.value(QStringLiteral("key")).toString();
        item.name = fields.value(QStringLiteral("name")).toString();
        item.value = fields.value(QStringLiteral("value")).toString();
        item.group = fields.value(QStringLiteral("group")).toString();
        item.desc = fields.value(QStringLiteral("desc")).toString();
        // The map creates a group on first use: figures arriving in groups B, A, B end as A with
        // the second figure and B with the first and third.
        shopInfo[item.group].append(item);
    }
}

} // namespace request
} // namespace network
} // namespace Zentrova
