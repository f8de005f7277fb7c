/*
 * Describes one signed service call and turns its outcome into either a signal or an error text.
 * The parameters identify the vendor and this installation. RequstResult passes the body of a
 * finished reply with status 200 to downloadNotificationFinished; otherwise it emits nothing,
 * keeps the text from FailureMessage in m_errorMsg and returns false.
 */
#include "shell/request/PublicNotificationGet.h"

#include "common/network/config/NetworkConfig.h"
#include "common/network/request/JsonObjectText.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/ZLog.h"

namespace Zentrova {
namespace network {
namespace request {

PublicNotificationGet::PublicNotificationGet(QObject *parent)
    : ZekRequestImpl(parent)
{
}

QByteArray PublicNotificationGet::GetMethod() const
{
    return QByteArrayLiteral("zentrova.publicnotification.get");
}

QByteArray PublicNotificationGet::GetParamJson() const
{
    const utils::HubnestHelp *hubnest = utils::HubnestHelp::Instance();
    const hubnest::CurrentUser *user = hubnest->GetCurrentUser();
    // Without a current user the request still goes out, with vender_id "0".
    const qint64 venderId = user ? user->GetVenderId() : 0;
    return network::request::JsonObjectText()
        .Add(QStringLiteral("vender_id"), QString::number(venderId))
        .Add(QStringLiteral("event_type"), "1")
        .Add(QStringLiteral("assistant_id"), hubnest->GetUUID())
        .Add(QStringLiteral("assistant_version"), hubnest->GetZentrovaVersion())
        .Utf8();
}

QString PublicNotificationGet::GetServerUrl() const
{
    return config::NetworkConfig::Instance()->GetNotificationUrl();
}

QByteArray PublicNotificationGet::GetVersion() const
{
    return QByteArrayLiteral("1.0");
}

bool PublicNotificationGet::RequstResult(http::HTTP_RETURN_STATE state, const http::HTTP_RETURN_RESULT &result)
{
    ZLOG_DEBUG("contol", QStringLiteral("获取公告消息内容：") + BodyForLog(result.body));
    // The state alone does not prove success: a transport failure also counts as finished, only
    // without an HTTP status, so the status has to be 200 as well.
    if (state == http::HTTP_STATE_FINISHED && result.statusCode == 200) {
        emit downloadNotificationFinished(result.body);
        return true;
    }
    m_errorMsg = FailureMessage(state, result);
    return false;
}

QByteArray PublicNotificationGet::Sign(const ParamMap &params) const
{
    return ServiceSign(params);
}

// Reached only after the success test failed, so the finished case here means a status other than
// 200, for example 503, which the text then names.
QString PublicNotificationGet::FailureMessage(http::HTTP_RETURN_STATE state,
                                              const http::HTTP_RETURN_RESULT &result) const
{
    switch (state) {
    case http::HTTP_STATE_FINISHED:
        return tr("下载通知未知异常，Http State = %1 。").arg(result.statusCode);
    case http::HTTP_STATE_TIMEOUT:
        return tr("下载通知超时。");
    case http::HTTP_STATE_CANCELED:
        return tr("下载通知取消。");
    default:
        // Both values go in through one arg() call, so a "%1" inside the server's body is not
        // taken for a placeholder.
        return tr("下载通知异常，Http State = %1，%2 。").arg(QString::number(result.statusCode),
                                                            QString::fromUtf8(result.body));
    }
}

} // namespace request
} // namespace network
} // namespace Zentrova
