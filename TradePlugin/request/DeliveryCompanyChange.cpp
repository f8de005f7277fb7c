/*
 * Decides from the reply whether adding or deleting a delivery company worked, using the key and
 * texts its subclasses supply.
 */
#include "TradePlugin/request/DeliveryCompanyChange.h"

#include "common/utils/ZLog.h"

namespace Zentrova {
namespace trade {

DeliveryCompanyChange::DeliveryCompanyChange(QObject *parent)
    : ZekRequestBase(parent)
{
}

bool DeliveryCompanyChange::Judge(const network::http::HTTP_RETURN_RESULT &result, int companyId)
{
    QVariant json;
    const bool answered = CheckResultError(result, json);
    const QVariant answer = ValueAt(json, {AnswerKey().toUtf8().constData()});
    if (answered && answer.type() != QVariant::Map)
        return false;
    // A missing code reads as an invalid QVariant, whose toInt is 0.
    if (answered && answer.toMap().value(QStringLiteral("code")).toInt() == 0)
        return true;
    // Only an answered refusal gets FailureText; otherwise the common check's text stays.
    if (answered)
        m_errorMsg = FailureText();
    ZLOG_ERROR("trade", FailureLog().arg(companyId).arg(ReplyForLog(result.body)));
    return false;
}

} // namespace trade
} // namespace Zentrova
