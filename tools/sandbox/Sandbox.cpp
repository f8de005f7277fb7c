#include "Sandbox.h"

#include "support/HandOverParam.h"

#include <QDateTime>

namespace Zentrova {
namespace sandbox {

Sandbox::Sandbox() = default;

Sandbox::~Sandbox() = default;

bool Sandbox::Start(const QString &appDir)
{
    if (!m_network.Start(appDir))
        return false;
    m_login = std::make_unique<test::FakeLoginService>(m_network.ServiceServer());
    if (!m_login->Start())
        return false;
    SeedAccount();
    AcceptUsageReports();
    return true;
}

// Letters a person can type without an input method; the shop keeps its
// Chinese name so the main window shows one.
void Sandbox::SeedAccount()
{
    test::FakeLoginService::Account &account = m_login->GetAccount();
    account.name = QStringLiteral("zentrova_demo");
    account.password = QStringLiteral("demo1234");
    account.shopName = QStringLiteral("橙岭小店");
    account.timestampMs = QByteArray::number(QDateTime::currentMSecsSinceEpoch());
}

// The program reports usage after a login; the sandbox takes the reports and keeps nothing.
void Sandbox::AcceptUsageReports()
{
    test::FakeServiceServer &server = m_network.ServiceServer();
    server.On("zentrova.log.statistics", test::FakeApiReply::Json("{}"));
    server.On("zentrova.buried.point.add", test::FakeApiReply::Response("zentrova.buried.point.add_response", "{}"));
}

void Sandbox::Describe(QTextStream &out)
{
    const test::FakeLoginService::Account &account = m_login->GetAccount();
    out << "application folder: " << m_network.AppDir() << '\n'
        << "gateway: " << m_network.Gateway().Http().Url(QStringLiteral("/")) << '\n'
        << "service server: " << m_network.ServiceServer().Http().Url(QStringLiteral("/")) << '\n'
        << "account: " << account.name << '\n'
        << "password: " << account.password << '\n'
        << "shop: " << account.shopName << '\n'
        << "hand-over: x://login?param="
        << QString::fromLatin1(test::HandOverParam(account.name, account.password)) << '\n';
}

} // namespace sandbox
} // namespace Zentrova
