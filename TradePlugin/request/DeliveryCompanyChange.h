#pragma once

#include "TradePlugin/request/ZekRequestBase.h"

#include <QString>

namespace Zentrova {
namespace trade {

// What adding and deleting a company of the merchant's list share: the
// reading of the answer. An answer object without "code" is a success.
class DeliveryCompanyChange : public ZekRequestBase
{
    Q_OBJECT

public:
    explicit DeliveryCompanyChange(QObject *parent = nullptr);

protected:
    // The object the answer holds its code under.
    virtual QString AnswerKey() const = 0;
    // The error text of a refused change.
    virtual QString FailureText() const = 0;
    // The log line of a failure, with the company id and the reply.
    virtual QString FailureLog() const = 0;

    // The result of the change of company companyId; the common check's error
    // text and code stay for the caller.
    bool Judge(const network::http::HTTP_RETURN_RESULT &result, int companyId);
};

} // namespace trade
} // namespace Zentrova
