/*
 * Asks the service server for the trader code of the current user's shop and passes it on by
 * signal. An answer goes through two checks: the general one of the base class, then the code
 * inside the response object itself. Each path emits CustomerCodeGetFinished exactly once, before
 * RequstResult returns.
 */
#include "TradePlugin/request/ZekCustomerCodeGet.h"

#include "common/network/config/NetworkConfig.h"
#include "common/network/request/JsonObjectText.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/ZLog.h"

namespace Zentrova {
namespace trade {

ZekCustomerCodeGet::ZekCustomerCodeGet(QObject *parent)
    : ZekRequestBase(parent)
{
}

QByteArray ZekCustomerCodeGet::GetMethod() const
{
    return QByteArrayLiteral("zentrova.trade.info");
}

// The server compares the text as it was always written, space included.
QByteArray ZekCustomerCodeGet::GetParamJson() const
{
    // There may be no current user; both ids are then sent as 0 instead of dereferencing null.
    const hubnest::CurrentUser *user = utils::HubnestHelp::Instance()->GetCurrentUser();
    using network::request::JsonObjectText;
    return JsonObjectText(JsonObjectText::QuotedKeys, JsonObjectText::SpaceAfterComma)
        .Add(QStringLiteral("vender_id"), QString::number(user ? user->GetVenderId() : 0))
        .Add(QStringLiteral("shop_id"), QString::number(user ? user->GetShopId() : 0))
        .Utf8();
}

QString ZekCustomerCodeGet::GetServerUrl() const
{
    // Read from the configuration at each call, so the request keeps no copy of the address.
    return network::config::NetworkConfig::Instance()->GetPfApiServerUrl();
}

bool ZekCustomerCodeGet::RequstResult(network::http::HTTP_RETURN_STATE,
                                      const network::http::HTTP_RETURN_RESULT &result)
{
    QVariant json;
    if (!CheckResultError(result, json)) {
        emit CustomerCodeGetFinished(QString(), m_errorMsg);
        return false;
    }
    const QVariantMap answer = ValueAt(json, {"zentrova.trader.code.get_response"}).toMap();
    const int code = answer.value(QStringLiteral("code")).toInt();
    if (code == 0) {
        emit CustomerCodeGetFinished(answer.value(QStringLiteral("trader_code")).toString());
        return true;
    }
    // The text is kept in m_errorMsg as well as emitted, so it outlasts the signal; a code of 5
    // ends it with "code=5".
    m_errorMsg = tr("解析商家签约编号返回失败！code=%1").arg(code);
    emit CustomerCodeGetFinished(QString(), m_errorMsg);
    ZLOG_ERROR("trade", m_errorMsg);
    return false;
}

} // namespace trade
} // namespace Zentrova
