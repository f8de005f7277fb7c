#pragma once

#include "message/MsgManager.h"
#include "support/FakeMessageService.h"
#include "support/FakeNetworkEnvironment.h"

#include <QTemporaryDir>

#include <memory>

namespace Zentrova {
namespace test {

// A logged-in merchant whose message metadata comes from a fake service
// server: type-1 categories "岚港官方" (qx_official), "交易消息" (qx_order) and
// "插件中心" (plugin_center), each with one item; service numbers
// "物流助手" (501, followed) and "营销助手" (502, not followed). Message
// databases go under a temporary folder as user "msguser".
class MsgFixture
{
public:
    static const QString User;

    MsgFixture();
    ~MsgFixture();

    bool Start();
    FakeServiceServer &Server();
    FakeMessageService &Service();
    FakePushServer &PushServer();
    // The standard data again, without overrides.
    void Reset();
    // A new manager; the old one goes first.
    message::MsgManager *FreshManager();
    // Waits until both tables arrived and every category has its items.
    bool WaitUntilReady(message::MsgManager *manager);
    QString MsgDbPath() const;

private:
    QTemporaryDir m_root;
    std::unique_ptr<FakeNetworkEnvironment> m_env;
    std::unique_ptr<FakeMessageService> m_service;
};

} // namespace test
} // namespace Zentrova
