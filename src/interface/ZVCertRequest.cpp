/*
 * Takes the reply to a certificate request through fixed steps: reset, decrypt, check for general
 * errors, find the response object with code 0, then let the subclass read its results. The first
 * step that fails ends the run with false, so ReadResponse never sees a refused reply.
 */
#include "interface/ZVCertRequest.h"

#include "common/network/config/NetworkConfig.h"
#include "common/utils/ZLog.h"

namespace Zentrova {
namespace Plugin {
namespace request {

namespace {

const QString kCodeKey = QStringLiteral("code");

} // namespace

ZVCertRequest::ZVCertRequest(QObject *parent)
    : ZekEncryptRequestImpl(parent)
{
}

QString ZVCertRequest::GetServerUrl() const
{
    return network::config::NetworkConfig::Instance()->GetCertUrl();
}

bool ZVCertRequest::RequstResult(network::http::HTTP_RETURN_STATE, const network::http::HTTP_RETURN_RESULT &result)
{
    ResetResult();
    // A copy, because the decrypted text replaces the body and the caller's result is const.
    network::http::HTTP_RETURN_RESULT reply = result;
    if (!DecryptResultAndCheck(reply.body))
        return false;
    // Called ahead of the error checks, so what a subclass sets here holds even when the reply
    // turns out to be an error; ZVCertSwitch falls back to enabled this way.
    OnDecrypted();
    QVariant json;
    if (!CheckResultError(reply, json)) {
        m_errorMsg = FailureText(FailureSentence(), json);
        return false;
    }
    QVariantMap response;
    // The order matters: ReadCode fills response, and ReadResponse runs only when that succeeded.
    return ReadCode(json, reply.body, response) && ReadResponse(response, reply.body);
}

void ZVCertRequest::OnDecrypted()
{
}

void ZVCertRequest::LogRefusedStatus(const QByteArray &reply, const QString &status) const
{
    ZLOG_ERROR("main", QStringLiteral("api[%1] request failed! json:%2 reason:%3")
                           .arg(MethodText(), ReplyForLog(reply), status));
}

bool ZVCertRequest::ReadCode(const QVariant &json, const QByteArray &reply, QVariantMap &response)
{
    // A reply without the response object or its code answers nothing: a failure.
    if (!GetResponseObject(json, RootKey(), response) || !response.contains(kCodeKey)) {
        m_errorMsg = FailureText(FailureSentence(), json);
        return false;
    }
    const int code = response.value(kCodeKey).toInt();
    if (code == 0)
        return true;
    ZLOG_ERROR("main", QStringLiteral("api[%1] request failed! json:%2").arg(MethodText(), ReplyForLog(reply)));
    m_errorMsg = CodeFailureText(code);
    return false;
}

} // namespace request
} // namespace Plugin
} // namespace Zentrova
