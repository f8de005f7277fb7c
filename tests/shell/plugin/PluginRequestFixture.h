#pragma once

#include "support/FakeNetworkEnvironment.h"
#include "support/FakePluginService.h"

#include <QScopedPointer>

namespace Zentrova {
namespace test {

// The program's shared state with a logged-in merchant and the fake servers
// with the plug-in service on them, for the plug-in request tests.
class PluginRequestFixture
{
public:
    static const char *const ClientId;

    bool Start();
    // A fresh plug-in service in place of the last one: its handlers replace
    // whatever a test put on the server, and its catalogue starts empty.
    FakePluginService &ResetService();

    FakeServiceServer &Server() { return m_env->ServiceServer(); }
    FakeOpenPlatformGateway &Gateway() { return m_env->Gateway(); }
    // The temporary application folder the program uses.
    QString AppDir() const { return m_env->AppDir(); }
    FakePluginService &Service() { return *m_service; }

private:
    QScopedPointer<FakeNetworkEnvironment> m_env;
    QScopedPointer<FakePluginService> m_service;
};

} // namespace test
} // namespace Zentrova
