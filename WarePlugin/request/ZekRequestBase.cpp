/*
 * Gives the goods requests their credentials, signature, picture upload and shared JSON helpers.
 * The constructor loads the plug-in's credentials, so the user record has to be filled before a
 * request is created. A picture upload checks the file, fills the parameters, posts them over a
 * SyncHttpRequest and hands the outcome to RequstResult. CheckAnswer and the Add helpers serve
 * derived requests for reading replies and writing parameters.
 */
#include "WarePlugin/request/ZekRequestBase.h"

#include "WarePlugin/core/UserInfo.h"
#include "WarePlugin/request/EscapeJsonString.h"
#include "WarePlugin/request/UserImageFile.h"
#include "common/network/http/SyncHttpRequest.h"
#include "common/network/request/JsonObjectText.h"
#include "common/utils/ZLog.h"

namespace Zentrova {
namespace ware {

namespace {

// SyncHttpRequest's status after its time-out fired.
const qint32 kMultipartTimeOut = 201;

} // namespace

ZekRequestBase::ZekRequestBase(QObject *parent)
    : ZekRequestImpl(parent)
{
    // The call both sets the credentials on this request and returns the user type; a later change
    // of user does not reach m_userType.
    m_userType = UsePluginCredentials(*UserInfo::Instance());
}

int ZekRequestBase::GetUserType() const
{
    return m_userType;
}

QByteArray ZekRequestBase::Sign(const ParamMap &params) const
{
    return PluginSign(params);
}

QByteArray ZekRequestBase::PluginSign(const ParamMap &params)
{
    return ZekRequestImpl::PluginSign(params, *UserInfo::Instance());
}

bool ZekRequestBase::StartSyncRequestByMultiPart(const QPair<QString, QString> &file, int timeOutMs)
{
    // This exchange object lives for one request only; a series passes its own to the other
    // overload.
    network::http::SyncHttpRequest exchange;
    return StartSyncRequestByMultiPart(file, timeOutMs, exchange);
}

bool ZekRequestBase::StartSyncRequestByMultiPart(const QPair<QString, QString> &file, int timeOutMs,
                                                 network::http::SyncHttpRequest &exchange)
{
    // Clears the message of an earlier run, so that a text found afterwards belongs to this one.
    m_errorMsg.clear();
    const QString path = request::UserImageFileOf(file.second);
    // Returns before any parameter is filled or anything is sent, leaving the reason in
    // m_errorMsg.
    if (path.isEmpty()) {
        m_errorMsg = tr("图片不在当前用户的图片目录中");
        ZLOG_ERROR("ware", QStringLiteral("api[%1] %2").arg(MethodText(), m_errorMsg));
        return false;
    }
    ParamMap params;
    FillParams(params);
    const network::http::HTTP_RETURN_RESULT result =
        exchange.PostFileByMultiPart(GetServerUrl(), params, qMakePair(file.first, path), timeOutMs, false);
    // The time-out status is turned into the time-out state with status 0 and the body "outtime",
    // so RequstResult does not take it for a finished exchange.
    if (result.statusCode == kMultipartTimeOut)
        return RequstResult(network::http::HTTP_STATE_TIMEOUT,
                            network::http::HTTP_RETURN_RESULT(0, QByteArrayLiteral("outtime")));
    return RequstResult(network::http::HTTP_STATE_FINISHED, result);
}

bool ZekRequestBase::CheckAnswer(const network::http::HTTP_RETURN_RESULT &result, const QString &name,
                                 QVariant &json, QVariant &answer)
{
    if (!CheckResultError(result, json))
        return false;
    // A reply that passes the check but lacks the member gives an invalid QVariant, and the result
    // is still true.
    answer = json.toMap().value(name);
    return true;
}

qint64 ZekRequestBase::ErrorCodeOf(const QVariant &json)
{
    // A missing level converts to an empty map and a missing code to 0, so no step needs its own
    // test.
    return json.toMap().value(QStringLiteral("error_response")).toMap().value(QStringLiteral("code")).toLongLong();
}

void ZekRequestBase::AddText(network::request::JsonObjectText &json, const QString &key, const QString &value)
{
    QString escaped = value;
    request::EscapeJsonString(escaped);
    // The quotes are added after escaping, since they would otherwise be escaped along with the
    // text.
    json.AddRaw(key, QLatin1Char('"') + escaped + QLatin1Char('"'));
}

void ZekRequestBase::AddNumber(network::request::JsonObjectText &json, const QString &key, qint64 value)
{
    json.Add(key, QString::number(value));
}

QString ZekRequestBase::AttributeValueText(qint64 attributeValueId)
{
    // Other ids are sent without padding: 123 gives "123".
    return attributeValueId == 0 ? QStringLiteral("0000000000") : QString::number(attributeValueId);
}

QByteArray ZekRequestBase::BoolText(bool value)
{
    return value ? QByteArrayLiteral("true") : QByteArrayLiteral("false");
}

} // namespace ware
} // namespace Zentrova
