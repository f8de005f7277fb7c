/*
 * Gives the shared helper a client id, key and token, then starts the fake network with an empty
 * plug-in service. Start must succeed before the other members are used, since they dereference
 * what it creates.
 */
#include "PluginRequestFixture.h"

#include "common/utils/HubnestHelp.h"

namespace Zentrova {
namespace test {

const char *const PluginRequestFixture::ClientId = "uuid-\"7\"";

bool PluginRequestFixture::Start()
{
    utils::HubnestHelp *hubnest = utils::HubnestHelp::Instance();
    if (!hubnest->GetCurrentUser())
        return false;
    hubnest->SetUUID(QString::fromLatin1(ClientId));
    hubnest->SetAppKey("key-7");
    hubnest->GetCurrentUser()->SetAccessToken("tok-7");
    m_env.reset(new FakeNetworkEnvironment);
    if (!m_env->Start())
        return false;
    ResetService();
    return true;
}

FakePluginService &PluginRequestFixture::ResetService()
{
    // Destroys the old service before the new one is constructed, so its destructor cannot run
    // after the new handlers are in place.
    m_service.reset();
    m_service.reset(new FakePluginService(m_env->ServiceServer()));
    m_env->ServiceServer().ClearCalls();
    return *m_service;
}

} // namespace test
} // namespace Zentrova
