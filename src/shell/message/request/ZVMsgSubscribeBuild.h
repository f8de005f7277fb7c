#pragma once

#include "shell/message/request/MsgSubscribeRequest.h"

namespace Zentrova {
namespace network {
namespace request {

// Subscribes the merchant to one message item of a category.
class ZVMsgSubscribeBuild : public MsgSubscribeRequest
{
    Q_OBJECT

public:
    explicit ZVMsgSubscribeBuild(QObject *parent = nullptr);

    QByteArray GetMethod() const override;

protected:
    FailureTexts Failures() const override;
};

} // namespace request
} // namespace network
} // namespace Zentrova
