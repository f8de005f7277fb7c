/*
 * Judges the reply to a settings change and leaves an error text when it fails. ReadReply first
 * handles replies that CheckResultError turns down, then checks the code, then the result field.
 * The last two failures go through Refuse, which also logs the reply.
 */
#include "shell/message/request/MsgSettingRequest.h"

#include "common/utils/ZLog.h"

namespace Zentrova {
namespace network {
namespace request {

MsgSettingRequest::MsgSettingRequest(QObject *parent)
    : ZekServerRequestImpl(parent)
{
}

bool MsgSettingRequest::ReadReply(const http::HTTP_RETURN_RESULT &result, const ReplyRule &rule)
{
    QVariant json;
    if (!CheckResultError(result, json)) {
        const QVariantMap root = json.toMap();
        // No readable JSON gives the retry text, JSON without an error object the plain one, and
        // an error object the text with its code.
        if (!json.isValid())
            m_errorMsg = Filled(rule.retry, rule);
        else if (!root.contains(QStringLiteral("error_response")))
            m_errorMsg = Filled(rule.plain, rule);
        else
            m_errorMsg = rule.subject.isNull() ? rule.withDetail.arg(m_errorCode)
                                               : rule.withDetail.arg(rule.subject, m_errorCode);
        return false;
    }
    // A missing answer object reads as code 0 without a result.
    const QVariantMap answer = json.toMap().value(rule.answerKey).toMap();
    const int code = answer.value(QStringLiteral("code")).toInt();
    if (code != 0) {
        Refuse(rule, QString::number(code), result);
        return false;
    }
    // Compared as text, so a JSON true and the string "true" both match "true".
    const QString value = answer.value(rule.resultField).toString();
    if (value == rule.successValue)
        return true;
    Refuse(rule, value, result);
    return false;
}

void MsgSettingRequest::Refuse(const ReplyRule &rule, const QString &detail, const http::HTTP_RETURN_RESULT &result)
{
    ZLOG_ERROR("main", QStringLiteral("api[%1] request failed! json:%2").arg(MethodText(), ReplyForLog(result.body)));
    // The two-argument arg fills both places in one pass, so a "%2" inside the subject is not
    // replaced by the detail.
    m_errorMsg = rule.subject.isNull() ? rule.withDetail.arg(detail) : rule.withDetail.arg(rule.subject, detail);
}

QString MsgSettingRequest::Filled(const QString &text, const ReplyRule &rule) const
{
    return rule.subject.isNull() ? text : text.arg(rule.subject);
}

} // namespace request
} // namespace network
} // namespace Zentrova
