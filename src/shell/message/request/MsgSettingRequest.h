#pragma once

#include "common/network/request/ZekServerRequestImpl.h"

namespace Zentrova {
namespace network {
namespace request {

// The reply handling shared by the requests that change the merchant's
// message settings: an answer object with a "code" and one result field that
// must hold the success value. Every failure leaves one of three error texts.
class MsgSettingRequest : public ZekServerRequestImpl
{
    Q_OBJECT

public:
    explicit MsgSettingRequest(QObject *parent = nullptr);

protected:
    struct ReplyRule
    {
        QString answerKey;
        QString resultField;
        QString successValue;
        // What the texts name in their first place; null where they name nothing.
        QString subject;
        // Its last place takes the detail: the result value, the code or the server's error code.
        QString withDetail;
        QString plain;
        QString retry;
    };

    // True for a reply whose code is 0 and whose result field holds the success value.
    bool ReadReply(const http::HTTP_RETURN_RESULT &result, const ReplyRule &rule);

private:
    void Refuse(const ReplyRule &rule, const QString &detail, const http::HTTP_RETURN_RESULT &result);
    QString Filled(const QString &text, const ReplyRule &rule) const;
};

} // namespace request
} // namespace network
} // namespace Zentrova
