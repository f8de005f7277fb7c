#include "MsgFixture.h"

#include "common/utils/HubnestHelp.h"
#include "database/DatabaseManage.h"

#include <QSignalSpy>
#include <QtTest>

namespace Zentrova {
namespace test {

const QString MsgFixture::User = QStringLiteral("msguser");

MsgFixture::MsgFixture() = default;

MsgFixture::~MsgFixture()
{
    message::MsgManager::DestroyInstance();
}

bool MsgFixture::Start()
{
    utils::HubnestHelp *hubnest = utils::HubnestHelp::Instance();
    if (!hubnest->GetCurrentUser() || !m_root.isValid())
        return false;
    hubnest->SetAppKey("key-msg");
    hubnest->GetCurrentUser()->SetAccessToken("tok-msg");
    m_env = std::make_unique<FakeNetworkEnvironment>();
    if (!m_env->Start())
        return false;
    m_service = std::make_unique<FakeMessageService>(m_env->ServiceServer());
    database::DatabaseManage::Instance()->SetRootDir(m_root.path());
    database::DatabaseManage::Instance()->Initialization(User);
    Reset();
    return true;
}

FakeServiceServer &MsgFixture::Server()
{
    return m_env->ServiceServer();
}

FakePushServer &MsgFixture::PushServer()
{
    return m_env->PushServer();
}

FakeMessageService &MsgFixture::Service()
{
    return *m_service;
}

void MsgFixture::Reset()
{
    m_service->Clear();
    m_service->ClearOverrides();
    m_service->AddCategory(FakeMessageService::SimpleCategory(1, QStringLiteral("qx_official"), QStringLiteral("岚港官方"), 0));
    m_service->AddCategory(FakeMessageService::SimpleCategory(2, QStringLiteral("qx_order"), QStringLiteral("交易消息"), 1));
    m_service->AddCategory(FakeMessageService::SimpleCategory(3, QStringLiteral("plugin_center"), QStringLiteral("插件中心"), 0));
    m_service->AddServiceNo(FakeMessageService::SimpleServiceNo(501, QStringLiteral("物流助手"), true));
    m_service->AddServiceNo(FakeMessageService::SimpleServiceNo(502, QStringLiteral("营销助手"), false));
    Server().ClearCalls();
}

message::MsgManager *MsgFixture::FreshManager()
{
    message::MsgManager::DestroyInstance();
    return message::MsgManager::Instance();
}

bool MsgFixture::WaitUntilReady(message::MsgManager *manager)
{
    QSignalSpy categories(manager, &message::MsgManager::GetMsgCategoryFinished);
    QSignalSpy serviceNos(manager, &message::MsgManager::GetServerNoInfoFinished);
    auto ready = [&] {
        const auto &infos = manager->GetCategoryInfoList();
        for (const auto &info : infos) {
            if (info->message_items.isEmpty())
                return false;
        }
        return !infos.isEmpty() && !categories.isEmpty() && !serviceNos.isEmpty();
    };
    return QTest::qWaitFor(ready, 10000);
}

QString MsgFixture::MsgDbPath() const
{
    return m_root.filePath(QStringLiteral("users/%1/msg.db").arg(User));
}

} // namespace test
} // namespace Zentrova
