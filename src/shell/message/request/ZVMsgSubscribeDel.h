#pragma once

#include "shell/message/request/MsgSubscribeRequest.h"

namespace Zentrova {
namespace network {
namespace request {

// Cancels the merchant's subscription of one message item of a category.
class ZVMsgSubscribeDel : public MsgSubscribeRequest
{
    Q_OBJECT

public:
    explicit ZVMsgSubscribeDel(QObject *parent = nullptr);

    QByteArray GetMethod() const override;

protected:
    FailureTexts Failures() const override;
};

} // namespace request
} // namespace network
} // namespace Zentrova
