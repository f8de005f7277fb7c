#include "Sandbox.h"

#include "support/HandOverParam.h"

#include <QDateTime>

namespace Zentrova {
namespace sandbox {

namespace {

// A category of system messages with two items and both remind ways, the
// chosen one being remindType (0 balloon, 1 tray icon).
test::FakeMessageService::Category MessageCategory(int id, const QString &identity, const QString &name,
                                                   int remindType)
{
    test::FakeMessageService::Category category;
    category.id = id;
    category.identity = identity;
    category.name = name;
    category.describe = name;
    category.sortIndex = id;
    category.remindType = remindType;
    for (int n = 1; n <= 2; ++n) {
        test::FakeMessageService::Item item;
        item.id = id * 10 + n;
        item.identity = QStringLiteral("%1-%2").arg(identity).arg(n);
        item.name = QStringLiteral("%1%2").arg(name).arg(n);
        item.isCheck = true;
        item.isRequired = n == 1;
        item.sortIndex = n;
        category.items << item;
    }
    category.reminds << test::FakeMessageService::Remind{0, QStringLiteral("气泡提醒"), remindType == 0, 1}
                     << test::FakeMessageService::Remind{1, QStringLiteral("托盘闪烁"), remindType == 1, 1};
    return category;
}

test::FakeMessageService::ServiceNo ServiceNumber(int id, const QString &name, bool followed)
{
    test::FakeMessageService::ServiceNo serviceNo;
    serviceNo.id = id;
    serviceNo.name = name;
    serviceNo.checked = followed;
    serviceNo.descr = name;
    serviceNo.reminds << test::FakeMessageService::Remind{1, QStringLiteral("托盘闪烁"), true, 0};
    return serviceNo;
}

} // namespace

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
    SeedPlugins();
    SeedToolbarPictures();
    SeedMessageMetadata();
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

// Three categories, one of them hidden; a native plug-in the merchant has
// authorised and a web plug-in that still asks for consent, both subscribed.
void Sandbox::SeedPlugins()
{
    using Service = test::FakePluginService;
    m_plugins = std::make_unique<Service>(m_network.ServiceServer());
    const struct { int id; const char *name; const char *identity; int type; quint32 rgb; } categories[] = {
        {1, "交易管理", "trade", 1, 0xe4393c},
        {2, "商品管理", "ware", 2, 0x2d8cf0},
        {3, "营销工具", "market", 2, 0x19be6b},
    };
    for (const auto &seed : categories) {
        Service::Category category;
        category.id = seed.id;
        category.sortIndex = seed.id;
        category.name = QString::fromUtf8(seed.name);
        category.identity = QString::fromLatin1(seed.identity);
        category.type = seed.type;
        category.icon = Service::DrawnIcon(seed.rgb, seed.id - 1);
        m_plugins->AddCategory(category);
    }
    m_plugins->SetHidden({QStringLiteral("3")});
    SeedNativePlugin();
    SeedWebPlugin();
    m_plugins->SetSubscriptions({{1, {101}}, {2, {201}}});
}

void Sandbox::SeedNativePlugin()
{
    test::FakePluginService::Plugin plugin;
    plugin.id = 101;
    plugin.categoryId = 1;
    plugin.name = QStringLiteral("订单管理");
    plugin.spNick = QStringLiteral("橙岭");
    plugin.introduce = QStringLiteral("下载、打印和发货");
    plugin.devType = 0;
    plugin.callBackUrl = QStringLiteral("libTrade.so");
    plugin.appKey = QStringLiteral("sandbox-trade-key");
    plugin.appSecret = QStringLiteral("sandbox-trade-secret");
    plugin.icon = test::FakePluginService::DrawnIcon(0xff9900, 0);
    m_plugins->AddPlugin(plugin);
    m_plugins->Authorise(plugin.id, QStringLiteral("sandbox-token-101"));
}

void Sandbox::SeedWebPlugin()
{
    const QString page = QStringLiteral("/apps/201");
    m_network.ServiceServer().Http().Route(
        "GET", page,
        test::FakeHttpResponse::Text(QStringLiteral("<html><body><h2>店铺装修</h2></body></html>").toUtf8())
            .SetHeader("Content-Type", "text/html; charset=utf-8"));
    test::FakePluginService::Plugin plugin;
    plugin.id = 201;
    plugin.categoryId = 2;
    plugin.name = QStringLiteral("店铺装修");
    plugin.spNick = QStringLiteral("服务商甲");
    plugin.introduce = QStringLiteral("拖拽装修店铺首页");
    plugin.devType = 1;
    plugin.callBackUrl = m_network.ServiceServer().Http().Url(page);
    plugin.appKey = QStringLiteral("sandbox-decorate-key");
    plugin.appSecret = QStringLiteral("sandbox-decorate-secret");
    plugin.describe = m_network.ServiceServer().Http().Url(QStringLiteral("/apps/201/新版本"));
    plugin.icon = test::FakePluginService::DrawnIcon(0x8855cc, 1);
    m_plugins->AddPlugin(plugin);
}

// The home page's own tool-bar pictures, for pushed picture updates to fetch.
void Sandbox::SeedToolbarPictures()
{
    test::FakeSkinFolder &skins = m_network.SkinFolder();
    skins.PutPicture(QStringLiteral("插件中心.png"), test::FakeSkinFolder::Png(0xF5731D));
    skins.PutPicture(QStringLiteral("权限管理.png"), test::FakeSkinFolder::Png(0x2E86DE));
}

// The message centre's categories and service numbers: one category of each
// remind way besides those the program treats specially, and one service
// number the merchant does not follow.
void Sandbox::SeedMessageMetadata()
{
    m_messages = std::make_unique<test::FakeMessageService>(m_network.ServiceServer());
    m_messages->AddCategory(MessageCategory(1, QStringLiteral("qx_official"), QStringLiteral("岚港官方"), 0));
    m_messages->AddCategory(MessageCategory(2, QStringLiteral("qx_order"), QStringLiteral("交易消息"), 1));
    m_messages->AddCategory(MessageCategory(3, QStringLiteral("plugin_center"), QStringLiteral("插件中心"), 0));
    m_messages->AddCategory(MessageCategory(4, QStringLiteral("xitonganquan"), QStringLiteral("系统安全"), 1));
    m_messages->AddCategory(MessageCategory(5, QStringLiteral("activity"), QStringLiteral("活动通知"), 0));
    m_messages->AddCategory(MessageCategory(6, QStringLiteral("shop_remind"), QStringLiteral("店铺提醒"), 1));
    m_messages->AddServiceNo(ServiceNumber(501, QStringLiteral("物流助手"), true));
    m_messages->AddServiceNo(ServiceNumber(502, QStringLiteral("营销助手"), false));
}

void Sandbox::Describe(QTextStream &out)
{
    const test::FakeLoginService::Account &account = m_login->GetAccount();
    out << "application folder: " << m_network.AppDir() << '\n'
        << "gateway: " << m_network.Gateway().Http().Url(QStringLiteral("/")) << '\n'
        << "service server: " << m_network.ServiceServer().Http().Url(QStringLiteral("/")) << '\n'
        << "skin pictures: " << m_network.SkinFolder().Url() << '\n'
        << "account: " << account.name << '\n'
        << "password: " << account.password << '\n'
        << "shop: " << account.shopName << '\n'
        << "hand-over: x://login?param="
        << QString::fromLatin1(test::HandOverParam(account.name, account.password)) << '\n';
}

} // namespace sandbox
} // namespace Zentrova
