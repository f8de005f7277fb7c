/*
 * Points the program's network settings at local fake servers. The constructor lays the fixed
 * routes on the service server; Start then chooses the application folder, makes the three servers
 * listen, writes their addresses to the ini file and drops the settings already read. The
 * destructor lifts the folder override and drops those settings again, so nothing read from the
 * fake folder stays in the two settings singletons.
 */
#include "support/FakeNetworkEnvironment.h"

#include "common/network/config/AppPaths.h"
#include "common/network/config/NetworkConfig.h"
#include "common/utils/IniSetting.h"
#include "common/utils/KeySettings.h"
#include "support/FakeMarketplace.h"

#include <QDir>
#include <QFile>

// A static library's resources are registered by hand, outside every namespace.
static void InitTemplateResources()
{
    Q_INIT_RESOURCE(templates);
}

namespace Zentrova {
namespace test {

namespace {

using network::config::NetworkConfig;

struct IniKey
{
    const char *group;
    const char *key;
};

// Each of these is served at "/" plus its key, so loginurl of group login becomes "/loginurl". The
// group is not in the path, so a key must be unique in this table for tests to tell the addresses
// apart.
const IniKey kServiceKeys[] = {
    {"login", "loginurl"},
    {"apiserver", "serverurl"},
    {"apiserver", "zvserverurl"},
    {"apiserver", "isvtesturl"},
    {"apiserver", "shopinfourl"},
    {"apiserver", "kdlogurl"},
    {"apiserver", "timeserverurl"},
    {"apiserver", "msgurl"},
    {"apiserver", "opserverurl"},
    {"apiserver", "platformurl"},
    {"apiserver", "pfapiserverurl"},
    {"apiserver", "phoneverification"},
    {"apiserver", "certurl"},
    {"zeltrourl", "notificationurl"},
};

// Settings read once per process are read again from the folder now in force.
void ForgetReadSettings()
{
    NetworkConfig::DestroyInstance();
    utils::KeySettings::DestroyInstance();
}

} // namespace

// The two folders and the template page are built on the service server's Http(), so
// m_serviceServer must stay declared before them in the class: members are constructed in
// declaration order.
FakeNetworkEnvironment::FakeNetworkEnvironment()
    : m_skinFolder(m_serviceServer.Http(), QStringLiteral("/skin/pc/"))
    , m_imageFolder(m_serviceServer.Http(), QStringLiteral("/images/"))
    , m_templatePage(m_serviceServer.Http(), TemplatePagePath())
{
    m_serviceServer.Http().Route("GET", DotLogPath(), FakeHttpResponse::Text(QByteArray()));
    RouteTemplates();
}

// The import templates beside the template page, kept in the tree as
// make-templates.py wrote them.
void FakeNetworkEnvironment::RouteTemplates()
{
    // Must come before the listing below: until the resources are registered, ":/template" lists
    // as empty and no template would get a route.
    InitTemplateResources();
    FakeHttpServer &http = m_serviceServer.Http();
    for (const QString &name : QDir(QStringLiteral(":/template")).entryList(QDir::Files)) {
        QFile file(QStringLiteral(":/template/") + name);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        FakeHttpResponse workbook = FakeHttpResponse::Text(file.readAll());
        // Assigning the list replaces whatever headers Text() set, so this content type is the
        // only header given here. The body is the file's bytes as read.
        workbook.headers = {{"Content-Type", "application/vnd.ms-excel"}};
        http.Route("GET", QStringLiteral("/template/") + name, workbook);
    }
}

QString FakeNetworkEnvironment::TemplatePagePath()
{
    return QStringLiteral("/template/index.html");
}

FakeNetworkEnvironment::~FakeNetworkEnvironment()
{
    // The override goes first, so that settings read after the drop come from the real folder.
    network::config::OverrideAppDirPath(QString());
    ForgetReadSettings();
}

bool FakeNetworkEnvironment::Start(const QString &appDir)
{
    // Made once and reused if Start is called again without a folder. QTemporaryDir deletes its
    // folder when this object is destroyed.
    if (appDir.isEmpty() && !m_temporaryAppDir)
        m_temporaryAppDir.reset(new QTemporaryDir);
    m_appDir = appDir.isEmpty() ? m_temporaryAppDir->path() : appDir;
    // m_temporaryAppDir may be null when a folder is given, so isValid() is asked only without
    // one. The first server that cannot listen ends the start: no override is set and no ini
    // written, while servers already started are left listening.
    if ((appDir.isEmpty() && !m_temporaryAppDir->isValid()) || !m_gateway.Listen() || !m_serviceServer.Listen()
        || !m_pushServer.Listen())
        return false;
    // Set before the ini is written, because WriteNetworkIni asks NetworkConfig for the file's
    // path, which has to lie in the new folder.
    network::config::OverrideAppDirPath(m_appDir);
    WriteNetworkIni();
    // Dropped after the write, so that the next read of either singleton finds the finished file
    // and not values kept from before.
    ForgetReadSettings();
    return true;
}

FakeOpenPlatformGateway &FakeNetworkEnvironment::Gateway()
{
    return m_gateway;
}

FakeServiceServer &FakeNetworkEnvironment::ServiceServer()
{
    return m_serviceServer;
}

FakePushServer &FakeNetworkEnvironment::PushServer()
{
    return m_pushServer;
}

FakeSkinFolder &FakeNetworkEnvironment::SkinFolder()
{
    return m_skinFolder;
}

FakeSkinFolder &FakeNetworkEnvironment::ImageFolder()
{
    return m_imageFolder;
}

FakeTemplatePage &FakeNetworkEnvironment::TemplatePage()
{
    return m_templatePage;
}

QString FakeNetworkEnvironment::AppDir() const
{
    return m_appDir;
}

QString FakeNetworkEnvironment::DotLogPath()
{
    return QStringLiteral("/stats.do");
}

QString FakeNetworkEnvironment::PathOf(const QString &networkIniKey)
{
    return QLatin1Char('/') + networkIniKey;
}

void FakeNetworkEnvironment::WriteNetworkIni()
{
    utils::IniSetting ini(NetworkConfig::GetConfigFilePath());
    ini.SetValue(QStringLiteral("apiserver"), QStringLiteral("url"), m_gateway.Serve(PathOf(QStringLiteral("url"))));
    for (const IniKey &entry : kServiceKeys) {
        const QString key = QLatin1String(entry.key);
        ini.SetValue(QLatin1String(entry.group), key, m_serviceServer.Serve(PathOf(key)));
    }
    ini.SetValue(QStringLiteral("apiserver"), QStringLiteral("skinurl"), m_skinFolder.Url());
    ini.SetValue(QStringLiteral("zeltrourl"), QStringLiteral("imagesurl"), m_imageFolder.Url());
    ini.SetValue(QStringLiteral("zeltrourl"), QStringLiteral("imgzoneurl"), m_gateway.Http().Url(QStringLiteral("/imgzone/")));
    ini.SetValue(QStringLiteral("apiserver"), QStringLiteral("klserverurl"), m_pushServer.StreamUrl());
    ini.SetValue(QStringLiteral("apiserver"), QStringLiteral("msgserverurl"), m_pushServer.PullUrl());
    ini.SetValue(QStringLiteral("zeltrourl"), QStringLiteral("templateurl"), m_serviceServer.Http().Url(TemplatePagePath()));
    // Only the server's root goes in here; the route that answers tracking requests lies at
    // DotLogPath() below it.
    ini.SetValue(QStringLiteral("zeltrourl"), QStringLiteral("dotlogurl"), m_serviceServer.Http().Url(QString()));
    ini.SetValue(QStringLiteral("zeltrourl"), QStringLiteral("wareitemurl"),
                 m_gateway.Http().Url(FakeMarketplace::ProductPagePath()));
    // The back-office pages the home page shows, each with the query its real address has.
    const QString pages = QStringLiteral("zeltrourl");
    ini.SetValue(pages, QStringLiteral("webportalurl"), m_serviceServer.Http().Url(PathOf(QStringLiteral("webportalurl"))));
    ini.SetValue(pages, QStringLiteral("policyurl"),
                 m_serviceServer.Http().Url(PathOf(QStringLiteral("policyurl")) + QStringLiteral("?token=")));
    ini.SetValue(pages, QStringLiteral("feedbackurl"),
                 m_serviceServer.Http().Url(PathOf(QStringLiteral("feedbackurl")) + QStringLiteral("?sysName=venderZentrova")));
}

} // namespace test
} // namespace Zentrova
