#pragma once

#include "support/FakeOpenPlatformGateway.h"
#include "support/FakePushServer.h"
#include "support/FakeServiceServer.h"
#include "support/FakeSkinFolder.h"
#include "support/FakeTemplatePage.h"

#include <QScopedPointer>
#include <QTemporaryDir>

namespace Zentrova {
namespace test {

// The program pointed at the fake servers: a temporary application folder
// whose config/network.ini sends the gateway address to the fake gateway and
// every service-server address to the fake service server, each under the path
// "/<network.ini key>" so that tests see which address a request used, and the
// skin folder (skinurl) and the image folder (imagesurl, "/images/") to
// folders of pictures on the service server, the
// picture host (imgzoneurl) to "/imgzone/" on the gateway, and the push stream
// (klserverurl) and the pulls (msgserverurl) to the fake push endpoint, and the
// tracking endpoint (dotlogurl) to the service server's root, where DotLogPath()
// answers 200, the product pages (wareitemurl) to "/item/%1.html" on the
// gateway, where the fake marketplace serves them, and the home page's
// back-office pages (webportalurl, policyurl, feedbackurl) to "/<key>" on the
// service server, which nothing serves unless a test or the sandbox routes
// them. Restores the real application folder when destroyed.
class FakeNetworkEnvironment
{
public:
    FakeNetworkEnvironment();
    ~FakeNetworkEnvironment();

    // Starts both servers, writes network.ini and makes NetworkConfig read it
    // anew. appDir: an existing application folder to use instead of a temporary one.
    bool Start(const QString &appDir = QString());

    FakeOpenPlatformGateway &Gateway();
    FakeServiceServer &ServiceServer();
    FakePushServer &PushServer();
    FakeSkinFolder &SkinFolder();
    FakeSkinFolder &ImageFolder();
    // The waybill template page at templateurl, offering nothing until told.
    FakeTemplatePage &TemplatePage();
    QString AppDir() const;

    static QString PathOf(const QString &networkIniKey);
    static QString DotLogPath();
    // Where the template page lies; the import templates lie beside it.
    static QString TemplatePagePath();

private:
    void RouteTemplates();
    void WriteNetworkIni();

    // Made only when no folder is given: a sandbox that is killed leaves nothing behind.
    QScopedPointer<QTemporaryDir> m_temporaryAppDir;
    QString m_appDir;
    FakeOpenPlatformGateway m_gateway;
    FakeServiceServer m_serviceServer;
    FakePushServer m_pushServer;
    FakeSkinFolder m_skinFolder;
    FakeSkinFolder m_imageFolder;
    FakeTemplatePage m_templatePage;
};

} // namespace test
} // namespace Zentrova
