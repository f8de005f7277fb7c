#include "Sandbox.h"

#include "DemoGoods.h"
#include "DemoImportSamples.h"
#include "DemoMediaSamples.h"
#include "DemoTrade.h"
#include "DemoUpdateSamples.h"
#include "common/utils/IniSetting.h"
#include "support/FakeApiCall.h"
#include "support/FakeLogisticsService.h"
#include "support/FakeMarketplaceSeed.h"
#include "support/FakeMessageService.h"
#include "support/FakeOrderSeed.h"
#include "support/FakeShippingService.h"
#include "support/FakeSkinFolder.h"
#include "support/HandOverParam.h"
#include "support/TestPaths.h"
#include "support/TestPlugins.h"

#include <QDateTime>
#include <QDir>
#include <QJsonArray>
#include <QRegularExpression>

namespace Zentrova {
namespace sandbox {

namespace {

const int kHeartbeatMs = 30000;
const int kFirstHeartbeatMs = 2000;
// Tells the program that messages wait to be pulled.
const int kMessageWaitingCmd = 110000;
const int kNewOrderMs = 120000;
const int kOrderChangeMs = 180000;
const int kDemoGoods = 2000;
const int kDemoOrders = 500;
const char kGoodsSecret[] = "sandbox-ware-secret";
const char kTradeSecret[] = "sandbox-trade-secret";
const int kWaitingOrders = 60;
// After the generated orders' numbers.
const qint64 kFirstWaitingOrder = 81000001;
const qint64 kFirstSpecialOrder = 81000101;
const int kWarehouseOrders = 4;
const int kQsalOrders = 2;
const qint64 kFirstHistoryOrder = 82000001;
const int kHistoryOrders = 360;
// A local order that has left the warehouse (state 1) whose waybill change the marketplace refuses.
const qint64 kRefusedWaybillOrder = 80000001;
// The history orders end where the generated ones begin.
const QDateTime kHistoryUntil(QDate(2026, 11, 25), QTime(0, 0));

// The attribute lists an update carries, as ", input_pids …, input_strs …,
// attributes …"; empty for an update without them.
QString AttributeListsText(const QVariantMap &params)
{
    const QString ids = params.value(QStringLiteral("input_pids")).toString();
    const QString chosen = params.value(QStringLiteral("attributes")).toString();
    if (ids.isEmpty() && chosen.isEmpty())
        return QString();
    return QStringLiteral(", input_pids %1, input_strs %2, attributes %3")
        .arg(ids, params.value(QStringLiteral("input_strs")).toString(), chosen);
}

} // namespace

Sandbox::Sandbox(bool flashSaleShop)
    : m_flashSaleShop(flashSaleShop)
{
}

Sandbox::~Sandbox() = default;

void Sandbox::SetModel(const QByteArray &model)
{
    m_model = model;
}

// The merchant type the login hands over; a QSB merchant unless told.
QByteArray Sandbox::Model() const
{
    return m_model.isEmpty() ? QByteArray("2") : m_model;
}

bool Sandbox::CashOnDelivery() const
{
    return DemoTrade::TakesCashOnDelivery(Model());
}

bool Sandbox::Start(const QString &appDir)
{
    if (!m_network.Start(appDir))
        return false;
    m_login = std::make_unique<test::FakeLoginService>(m_network.ServiceServer());
    if (!m_login->Start())
        return false;
    SeedAccount();
    AcceptUsageReports();
    AnswerServerTime();
    SeedPlugins();
    SeedToolbarPictures();
    SeedHomePages();
    SeedMessageMetadata();
    SeedPushTraffic();
    SeedMarketplace();
    SeedShopDay();
    PrintGoodsWrites();
    PrintOnlineUpdates();
    PrintSubscriptionChanges();
    SetUpGoods();
    SetUpTrade();
    FileMarketplaceGoodsInShopCategories();
    WriteUpdateSamples();
    ServeCsvFieldHelp();
    WriteImportSamples();
    CountGoodsOnSaleOnDashboard();
    if (m_flashSaleShop)
        PrintCommentPairs();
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
    account.flashSale = m_flashSaleShop;
    if (!m_model.isEmpty())
        account.model = m_model;
}

// The program reports usage after a login; the sandbox takes the reports and keeps nothing.
void Sandbox::AcceptUsageReports()
{
    test::FakeServiceServer &server = m_network.ServiceServer();
    server.On("zentrova.log.statistics", test::FakeApiReply::Json("{}"));
    server.On("zentrova.log.operate", test::FakeApiReply::Json("{}"));
    server.On("zentrova.buried.point.add", test::FakeApiReply::Response("zentrova.buried.point.add_response", "{}"));
}

// The main window checks the login day against the server's clock, this
// computer's clock here.
void Sandbox::AnswerServerTime()
{
    m_network.ServiceServer().On("zentrova.server.time", [](const test::FakeApiCall &) {
        return test::FakeApiReply::Raw(
            QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toLatin1());
    });
}

// Three categories, one of them hidden; a native plug-in the merchant has
// authorised and a web plug-in that still asks for consent, both subscribed;
// the sample native plug-in, downloaded on first opening; the goods plug-in,
// installed in the application folder.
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
    SeedSamplePlugin();
    SeedGoodsPlugin();
    m_plugins->SetSubscriptions({{1, {101}}, {2, {201, 202, 203}}});
    m_plugins->SetTradePrivilege("\"true\"");
    SeedRatings();
}

// The plug-in centre's rating lines: two rated plug-ins, one nobody rated yet.
void Sandbox::SeedRatings()
{
    const struct { int id; const char *score; int useCount; } ratings[] = {
        {101, "4.5", 328}, {201, "3.5", 56}, {202, "0", 0}, {203, "5", 1024}};
    for (const auto &seed : ratings) {
        test::FakePluginService::Evaluation evaluation;
        evaluation.score = QString::fromLatin1(seed.score);
        evaluation.useCount = seed.useCount;
        m_plugins->SetEvaluation(seed.id, evaluation);
    }
}

void Sandbox::SeedNativePlugin()
{
    test::FakePluginService::Plugin plugin;
    plugin.id = 101;
    plugin.categoryId = 1;
    plugin.name = DemoTrade::PluginName();
    plugin.spNick = QStringLiteral("橙岭");
    plugin.introduce = QStringLiteral("下载、打印和发货");
    plugin.devType = 0;
    plugin.callBackUrl = DemoTrade::ModuleFileName();
    plugin.appKey = QStringLiteral("sandbox-trade-key");
    plugin.appSecret = QString::fromLatin1(kTradeSecret);
    plugin.serverCode = QStringLiteral("FW-101");
    plugin.icon = test::FakePluginService::DrawnIcon(0xff9900, 0);
    m_plugins->AddPlugin(plugin);
    m_plugins->Authorise(plugin.id, QStringLiteral("sandbox-token-101"));
}

// The web plug-in's page asks the shell, through the host, who is logged in
// and registers for pushed messages, as a vendor's page does.
QString Sandbox::WebPluginPage()
{
    return QStringLiteral(
        "<html><head><meta charset=\"utf-8\"></head><body><h2>店铺装修</h2><p id=\"user\">…</p><ul id=\"msgs\"></ul>"
        "<script>"
        "function call(method, params) {"
        "  return JSON.parse(JsInterface.tzCallCmd(JSON.stringify({method: method, params: params, version: \"1.0\","
        "    appkey: \"sandbox-decorate-key\", appsecret: \"sandbox-decorate-secret\"})));"
        "}"
        "function onMsg(text) {"
        "  var item = document.createElement(\"li\"); item.textContent = text;"
        "  document.getElementById(\"msgs\").appendChild(item);"
        "}"
        "var user = call(\"get_user_info\", {});"
        "document.getElementById(\"user\").textContent = user.code == \"0\""
        "  ? \"店铺：\" + user.value.nickname + \"　用户：\" + user.value.uid + \"　版本：\" + user.value.version"
        "  : \"get_user_info: \" + user.code + \" \" + user.msg;"
        "call(\"reg_receive_msgs\", {callback: \"onMsg\"});"
        "</script></body></html>");
}

void Sandbox::SeedWebPlugin()
{
    const QString page = QStringLiteral("/apps/201");
    m_network.ServiceServer().Http().Route(
        "GET", page,
        test::FakeHttpResponse::Html(WebPluginPage().toUtf8()));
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
    plugin.serverCode = QStringLiteral("FW-201");
    plugin.describe = m_network.ServiceServer().Http().Url(QStringLiteral("/apps/201/新版本"));
    plugin.icon = test::FakePluginService::DrawnIcon(0x8855cc, 1);
    m_plugins->AddPlugin(plugin);
}

void Sandbox::SeedSamplePlugin()
{
    test::FakePluginService::Plugin plugin;
    plugin.id = 202;
    plugin.categoryId = 2;
    plugin.name = QStringLiteral("示例插件");
    plugin.spNick = QStringLiteral("橙岭");
    plugin.introduce = QStringLiteral("显示它收到的用户信息和推送消息");
    plugin.devType = 0;
    plugin.callBackUrl = test::TestPlugins::SampleFileName();
    plugin.appKey = QStringLiteral("sandbox-sample-key");
    plugin.appSecret = QStringLiteral("sandbox-sample-secret");
    plugin.serverCode = QStringLiteral("FW-202");
    plugin.icon = test::FakePluginService::DrawnIcon(0x19be6b, 2);
    plugin.archive = test::TestPlugins::Zipped(test::TestPlugins::SampleLibrary());
    m_plugins->AddPlugin(plugin);
    m_plugins->Authorise(plugin.id, QStringLiteral("sandbox-token-202"));
}

// Installed by SetUpGoods, so the shell loads it without a download; its
// requests go to the marketplace, which checks them with its secret.
void Sandbox::SeedGoodsPlugin()
{
    test::FakePluginService::Plugin plugin;
    plugin.id = 203;
    plugin.categoryId = 2;
    plugin.name = DemoGoods::PluginName();
    plugin.spNick = QStringLiteral("橙岭");
    plugin.introduce = QStringLiteral("下载、编辑和上传商品");
    plugin.devType = 0;
    plugin.callBackUrl = DemoGoods::ModuleFileName();
    plugin.appKey = QStringLiteral("sandbox-ware-key");
    plugin.appSecret = QString::fromLatin1(kGoodsSecret);
    plugin.serverCode = QStringLiteral("FW-203");
    plugin.icon = test::FakePluginService::DrawnIcon(0x2d8cf0, 3);
    m_plugins->AddPlugin(plugin);
    m_plugins->Authorise(plugin.id, QStringLiteral("sandbox-token-203"));
}

// The built goods module in the application folder and the demo merchant's
// goods, written once: what the merchant changes stays for the next run.
void Sandbox::SetUpGoods()
{
    m_market->SetAppSecret(kGoodsSecret);
    DemoGoods::PutPicturesInSpace(*m_market, kDemoGoods);
    m_goodsInstalled = DemoGoods::InstallPlugin(test::AppDir(), m_network.AppDir());
    bool seeded = false;
    if (!DemoGoods::SeedDatabase(m_network.AppDir(), m_login->GetAccount().name, kDemoGoods, seeded))
        m_localGoods = QStringLiteral("not written");
    else
        m_localGoods = seeded ? QStringLiteral("%1 written").arg(kDemoGoods) : QStringLiteral("kept from an earlier run");
}

// The built order module and the demo merchant's orders, written once in the
// user folder SetUpGoods made current.
void Sandbox::SetUpTrade()
{
    m_tradeInstalled = DemoTrade::InstallPlugin(test::AppDir(), m_network.AppDir());
    bool seeded = false;
    if (!DemoTrade::SeedDatabase(m_network.AppDir(), m_login->GetAccount().name, kDemoOrders, Model(), seeded))
        m_localOrders = QStringLiteral("not written");
    else
        m_localOrders = seeded ? QStringLiteral("%1 written").arg(kDemoOrders + DemoTrade::ShippingOrders(Model()).size())
                               : QStringLiteral("kept from an earlier run");
    m_pdfFolder = DemoTrade::UsePdfPrinters(m_network.AppDir(), m_login->GetAccount().name);
    m_sortingCentres = DemoTrade::SeedSortingCentres(m_network.AppDir(), m_login->GetAccount().name);
    m_sender = DemoTrade::SeedSender(m_network.AppDir(), m_login->GetAccount().name);
    DemoTrade::ServeSlipIcons(m_network.ImageFolder());
    SeedOrderService();
}

// The platform's side of the demo orders: the stored ones, those stored as
// waiting now shipped, and more orders waiting for out-storage than the
// order database has seen.
void Sandbox::SeedOrderService()
{
    m_orderService = std::make_unique<test::FakeOrderService>(m_network.Gateway(), m_network.ServiceServer());
    m_orderService->SetAppSecret(kTradeSecret);
    test::SeedGeneratedOrders(*m_orderService, kDemoOrders, CashOnDelivery());
    m_orderService->AddWaitingOrders(kWaitingOrders, kFirstWaitingOrder);
    // Their buyers chose the marketplace's express: 打印快递单 ships them with 岚港快递.
    for (qint64 id : {kFirstWaitingOrder, kFirstWaitingOrder + 1})
        m_orderService->FindOrder(id)->fields.insert(QStringLiteral("logistics_id"),
                                                     QString::number(test::FakeLogisticsService::ExpressId));
    test::SeedSpecialWaitingOrders(*m_orderService, kFirstSpecialOrder, kWarehouseOrders, kQsalOrders);
    test::SeedHistoryOrders(*m_orderService, kFirstHistoryOrder, kHistoryOrders, kHistoryUntil);
    DemoTrade::SeedShippingOrders(*m_orderService, Model());
    DemoTrade::FitOrders(*m_orderService, Model());
    // A buyer who pays on delivery where the merchant takes it; the express
    // service first refuses the amount to collect.
    if (CashOnDelivery())
        m_orderService->FindOrder(kFirstWaitingOrder + 1)->fields.insert(QStringLiteral("pay_type"), QStringLiteral("1-货到付款"));
    m_orderService->Logistics().RefuseAmountOnce(QString::number(kFirstWaitingOrder + 1));
    m_orderService->Shipping().FailOrder(kRefusedWaybillOrder, "10400099", QStringLiteral("运单号与物流公司不符"));
    DemoTrade::SeedLogistics(m_orderService->Logistics());
    // The fourth newest: the newest three ship, the next three show a refusal.
    DemoTrade::RefuseOneWaitingOrder(m_orderService->Shipping(), kFirstWaitingOrder + kWaitingOrders - 4);
    m_orderService->Customers().SetMembers(DemoTrade::Customers(kDemoOrders));
    m_templateInstalled = DemoTrade::InstallTemplate(m_network.AppDir());
    DemoTrade::OfferTemplates(m_network.TemplatePage());
    PrintTemplateDownloads();
    PrintExpressCalls();
    PrintCustomerCalls();
    PrintShippingCalls();
    PrintUsageEvents();
}

// Each usage event the tracking endpoint took, counted by its kind.
void Sandbox::PrintUsageEvents()
{
    QObject::connect(&m_network.ServiceServer().Http(), &test::FakeHttpServer::RequestReceived,
                     [this](const test::FakeHttpRequest &request) {
                         if (request.path != test::FakeNetworkEnvironment::DotLogPath())
                             return;
                         const QString kind = request.query.queryItemValue(QStringLiteral("level1")) + QLatin1Char('/')
                                              + request.query.queryItemValue(QStringLiteral("level2"));
                         QTextStream(stdout) << "usage event: " << kind << " (" << ++m_usageEvents[kind] << ")"
                                             << Qt::endl;
                     });
}

// Each out-storage and waybill update the shipping commands send.
void Sandbox::PrintShippingCalls()
{
    QObject::connect(&m_network.Gateway(), &test::FakeApiServer::CallReceived, [](const test::FakeApiCall &call) {
        if (!test::FakeShippingService::Methods().contains(call.Method()))
            return;
        const QVariantMap params = call.ParamJsonObject();
        QTextStream(stdout) << (call.Method().contains(".waybill.update") ? "waybill update: " : "out-storage: ")
                            << call.Method() << " order " << params.value(QStringLiteral("order_id")).toString()
                            << ", company " << params.value(QStringLiteral("logistics_id")).toString()
                            << ", waybill " << params.value(QStringLiteral("waybill")).toString() << Qt::endl;
    });
}

// Each archive the template page's download links fetch.
void Sandbox::PrintTemplateDownloads()
{
    QObject::connect(&m_network.ServiceServer().Http(), &test::FakeHttpServer::RequestReceived,
                     [](const test::FakeHttpRequest &request) {
                         if (request.path.startsWith(QStringLiteral("/template/")) && request.path.endsWith(QStringLiteral(".zip")))
                             QTextStream(stdout) << "template download: " << request.path << Qt::endl;
                     });
}

// The express service's side of 岚港快递: each batch of waybill numbers
// asked for, and each parcel as it arrives, the first one refused for its
// amount so that the sending again can be seen.
void Sandbox::PrintExpressCalls()
{
    QObject::connect(&m_network.Gateway(), &test::FakeApiServer::CallReceived, [this](const test::FakeApiCall &call) {
        const QVariantMap params = call.ParamJsonObject();
        const QString order = params.value(QStringLiteral("orderId")).toString();
        QTextStream out(stdout);
        if (call.Method() == test::FakeOrderService::WaybillCodesMethod)
            out << "waybill numbers asked: " << params.value(QStringLiteral("preNum")).toString() << Qt::endl;
        else if (call.Method() == test::FakeOrderService::SendParcelMethod)
            out << (m_orderService->Logistics().WillRefuseAmount(order) ? QStringLiteral("parcel refused (金额不符): order ")
                                                                          : QStringLiteral("parcel received: order "))
                << order << ", waybill " << params.value(QStringLiteral("deliveryId")).toString() << ", consignee "
                << params.value(QStringLiteral("receiveName")).toString() << ", to collect "
                << params.value(QStringLiteral("collectionMoney")).toString() << Qt::endl;
    });
}

// The customer side: each region list asked for (once per parent, as the
// pickers keep them), each page of the customer search, each remark saved
// and each export's short message: the sandbox stands in for the merchant's
// phone, so its log shows the identity number and the password that opens
// the archive.
void Sandbox::PrintCustomerCalls()
{
    QObject::connect(&m_network.Gateway(), &test::FakeApiServer::CallReceived, [](const test::FakeApiCall &call) {
        const QVariantMap params = call.ParamJsonObject();
        QTextStream out(stdout);
        if (call.Method().startsWith("langang.areas."))
            out << "regions asked: " << call.Method() << " under " << params.value(QStringLiteral("parent_id"), 0).toString()
                << Qt::endl;
        else if (call.Method() == test::FakeOrderService::MemberSearchMethod)
            out << "customer search: " << params.value(QStringLiteral("customer_pin")).toString() << ", page "
                << params.value(QStringLiteral("current_page")).toString() << Qt::endl;
        else if (call.Method() == test::FakeOrderService::RemarkUpdateMethod)
            out << "seller remark saved: order " << params.value(QStringLiteral("order_id")).toString() << ": "
                << params.value(QStringLiteral("remark")).toString() << Qt::endl;
    });
    QObject::connect(&m_network.ServiceServer(), &test::FakeApiServer::CallReceived, [](const test::FakeApiCall &call) {
        if (call.Method() == test::FakeOrderService::ShortMessageMethod)
            QTextStream(stdout) << "short message to the merchant: export "
                                << test::FakeMessageService::ParamValue(call, QStringLiteral("identity_num"))
                                << ", unzip password "
                                << test::FakeMessageService::ParamValue(call, QStringLiteral("unzip_pwd")) << Qt::endl;
    });
}

// The marketplace keeps the shop categories the local goods are filed in,
// so a category update leaves them where they were; its own goods, all
// shirts, go under 上装/衬衫.
void Sandbox::FileMarketplaceGoodsInShopCategories()
{
    const QList<test::GoodsFixture::SellerCategory> categories = DemoGoods::SellerCategories();
    m_market->RemoveSellerCategories();
    for (const test::GoodsFixture::SellerCategory &category : categories)
        m_market->AddSellerCategory(category.cid, category.parentId, category.name,
                                    test::GoodsFixture::IsParent(categories, category.cid));
    for (const qint64 wareId : m_market->WareIds())
        m_market->SetWareField(wareId, QStringLiteral("shop_categorys"), QStringLiteral("1-4"));
}

// The dashboard's 在售商品 is the count the goods window shows for 线上在售.
void Sandbox::CountGoodsOnSaleOnDashboard()
{
    const int onSale = DemoGoods::OnSaleCount();
    if (onSale < 0)
        return;
    QList<test::FakeShopService::Figure> figures = test::FakeShopService::ShopDay();
    for (test::FakeShopService::Figure &figure : figures) {
        if (figure.key == QStringLiteral("ware_today_onsale")) {
            figure.base = onSale;
            figure.step = 0;
        }
    }
    m_shop->SetFigures(figures);
}

// The home page's own tool-bar pictures, for pushed picture updates to fetch.
void Sandbox::SeedToolbarPictures()
{
    test::FakeSkinFolder &skins = m_network.SkinFolder();
    skins.PutPicture(QStringLiteral("插件中心.png"), test::FakeSkinFolder::Png(0xF5731D));
    skins.PutPicture(QStringLiteral("权限管理.png"), test::FakeSkinFolder::Png(0x2E86DE));
}

// The home page's back-office pages: the common entrances with links out, the
// permission management and the feedback form; and the client is on the list
// of those whose web plug-ins get pushed messages.
void Sandbox::SeedHomePages()
{
    const test::FakeHttpServer &http = m_network.ServiceServer().Http();
    RoutePage(QStringLiteral("/webportalurl"), QStringLiteral("常用入口"),
              QStringLiteral("<ul><li><a href=\"%1\">商家后台</a></li><li><a href=\"%2\">帮助中心</a></li>"
                             "<li><a href=\"%3\">规则中心</a></li></ul>")
                  .arg(http.Url(QStringLiteral("/webportal/backoffice")), http.Url(QStringLiteral("/webportal/help")),
                       http.Url(QStringLiteral("/webportal/rules"))));
    RoutePage(QStringLiteral("/webportal/backoffice"), QStringLiteral("商家后台"), QStringLiteral("<p>店铺概况</p>"));
    RoutePage(QStringLiteral("/webportal/help"), QStringLiteral("帮助中心"), QStringLiteral("<p>常见问题</p>"));
    RoutePage(QStringLiteral("/webportal/rules"), QStringLiteral("规则中心"), QStringLiteral("<p>平台规则</p>"));
    RoutePage(QStringLiteral("/policyurl"), QStringLiteral("权限管理"),
              QStringLiteral("<table border=\"1\"><tr><th>子账号</th><th>角色</th></tr>"
                             "<tr><td>zentrova_demo:客服</td><td>订单查看</td></tr>"
                             "<tr><td>zentrova_demo:仓库</td><td>发货</td></tr></table>"));
    RoutePage(QStringLiteral("/feedbackurl"), QStringLiteral("帮助反馈"),
              QStringLiteral("<form><textarea rows=\"6\" cols=\"50\"></textarea><br><button>提交</button></form>"));
    m_network.ServiceServer().On("zentrova.client.checklist",
                                 test::FakeApiReply::Response("zentrova.handle.result.response",
                                                              "{\"code\":0,\"handleResult\":true}"));
}

void Sandbox::RoutePage(const QString &path, const QString &title, const QString &body)
{
    const QString html = QStringLiteral("<html><head><meta charset=\"utf-8\"><title>%1</title></head>"
                                        "<body><h2>%1</h2>%2</body></html>")
                             .arg(title, body);
    m_network.ServiceServer().Http().Route("GET", path, test::FakeHttpResponse::Html(html.toUtf8()));
}

// The message centre's categories, of both remind ways, and service numbers,
// one of which the merchant does not follow.
void Sandbox::SeedMessageMetadata()
{
    using Service = test::FakeMessageService;
    m_messages = std::make_unique<Service>(m_network.ServiceServer());
    const struct { int id; const char *identity; const char *name; int remindType; quint32 rgb; } categories[] = {
        {1, "qx_official", "岚港官方", 0, 0xf5731d},  {2, "qx_order", "交易消息", 1, 0xe4393c},
        {3, "plugin_center", "插件中心", 0, 0x2d8cf0}, {4, "xitonganquan", "系统安全", 1, 0x19be6b},
        {5, "activity", "活动通知", 0, 0x8855cc},      {6, "shop_remind", "店铺提醒", 1, 0xe8b90c},
    };
    for (const auto &seed : categories) {
        Service::Category category = Service::SimpleCategory(seed.id, QString::fromLatin1(seed.identity),
                                                             QString::fromUtf8(seed.name), seed.remindType);
        category.iconUrl = ServeMessageIcon(QStringLiteral("msgcategory-%1.png").arg(category.identity), seed.rgb,
                                            seed.id % 3);
        m_messages->AddCategory(category);
    }
    m_messages->AddServiceNo(Service::SimpleServiceNo(501, QStringLiteral("物流助手"), true));
    m_messages->AddServiceNo(Service::SimpleServiceNo(502, QStringLiteral("营销助手"), false));
    for (Service::ServiceNo &serviceNo : m_messages->ServiceNos()) {
        serviceNo.operable = false;
        serviceNo.logo = ServeMessageIcon(QStringLiteral("serviceno-%1.png").arg(serviceNo.id), 0x2e86de, serviceNo.id % 3);
    }
}

// The subscription window shows each category's and service number's icon
// from the address the service gives, as the marketplace's own do.
QString Sandbox::ServeMessageIcon(const QString &name, quint32 rgb, int shape)
{
    test::FakeSkinFolder &images = m_network.ImageFolder();
    images.PutPicture(name, test::FakePluginService::DrawnIcon(rgb, shape));
    return images.Url() + name;
}

// Every change the subscription window sends shows in the sandbox's output
// with what it names.
void Sandbox::PrintSubscriptionChanges()
{
    QObject::connect(&m_network.ServiceServer(), &test::FakeApiServer::CallReceived, [](const test::FakeApiCall &call) {
        using Service = test::FakeMessageService;
        const QByteArray method = call.Method();
        if (method != Service::SubscribeBuildMethod && method != Service::SubscribeDelMethod
            && method != Service::RemindUpdateMethod && method != Service::ServernoSubMethod
            && method != Service::ServernoRemindUpdateMethod)
            return;
        QTextStream(stdout) << "message subscription: " << method << ' ' << QString::fromUtf8(call.paramJson)
                            << (call.signatureValid ? "" : " (bad signature)") << Qt::endl;
    });
}

// The quick import's sample files in <app>/samples/, the platform sample's
// main picture on the picture space; the book and audio-video samples with
// the attributes and online goods they name.
void Sandbox::WriteImportSamples()
{
    DemoMediaSamples::Seed(*m_market);
    test::FakeHttpServer &pictures = m_network.Gateway().Http();
    pictures.Route("GET", DemoImportSamples::PicturePath(),
                   test::FakeHttpResponse::Text(DemoImportSamples::Picture(4)).SetHeader("Content-Type", "image/png"));
    const QString folder = DemoUpdateSamples::Folder(m_network.AppDir());
    m_importSamples = DemoImportSamples::Write(folder, pictures.Url(DemoImportSamples::PicturePath()))
                              && DemoMediaSamples::Write(folder)
                          ? folder
                          : QStringLiteral("not written");
    if (!DemoImportSamples::WriteEditorPictures(folder, m_editorPictures))
        m_editorPictures = QStringLiteral("not written");
}

// The shop behind the goods plug-in, its pictures on the gateway's picture
// host and its product pages where network.ini's wareitemurl points.
void Sandbox::SeedMarketplace()
{
    m_market = std::make_unique<test::FakeMarketplace>(m_network.Gateway(), &m_network.ServiceServer());
    m_market->ServePictures(m_network.Gateway().Http());
    m_market->ServeProductPages(m_network.Gateway().Http());
    test::SeedSampleShop(*m_market);
    test::SeedBookAndAudioVideoShop(*m_market);
    SeedLocalGoodsCategories();
}

// The local goods' categories, so that one opened in the editor shows its
// category path and saves.
void Sandbox::SeedLocalGoodsCategories()
{
    const qint64 top = 9690;
    m_market->AddCategory(top, 0, QStringLiteral("演示商品"));
    const QList<QPair<qint64, QString>> leaves = test::GoodsFixture::MarketCategories();
    for (int i = 0; i < leaves.size(); ++i) {
        const qint64 middle = top + 1 + i % 5;
        if (i < 5)
            m_market->AddCategory(middle, top, leaves.at(i).second.section(QLatin1Char(' '), 0, 0));
        m_market->AddCategory(leaves.at(i).first, middle, leaves.at(i).second);
    }
}

// The dashboard's figures: one day of the shop, new values on every refresh.
void Sandbox::SeedShopDay()
{
    m_shop = std::make_unique<test::FakeShopService>(m_network.ServiceServer());
}

// Every add and update of goods shows in the sandbox's output with the title
// it carried and the pictures its description links, so an upload of edited
// goods can be followed from outside; a description picture sent to the
// picture space shows with its size, an online delete with its ware id.
void Sandbox::PrintGoodsWrites()
{
    QObject::connect(&m_network.Gateway(), &test::FakeApiServer::CallReceived, [this](const test::FakeApiCall &call) {
        const QVariantMap params = call.ParamJsonObject();
        const QString title = params.value(QStringLiteral("title")).toString();
        if (call.Method() == "zeltro.ware.add")
            PrintAddedGoods(title, params);
        else if (call.Method() == "zeltro.ware.update")
            QTextStream(stdout) << "goods updated: ware " << params.value(QStringLiteral("ware_id")).toString()
                                << ", title " << title << AttributeListsText(params) << Qt::endl;
        else if (call.Method() == "zeltro.ware.delete")
            QTextStream(stdout) << "goods deleted: ware " << params.value(QStringLiteral("ware_id")).toString()
                                << Qt::endl;
        else if (call.Method() == "langang.imgzone.picture.upload")
            QTextStream(stdout) << "picture uploaded: "
                                << QByteArray::fromBase64(params.value(QStringLiteral("image_data")).toByteArray()).size()
                                << " bytes" << Qt::endl;
        PrintDescriptionPictures(params.value(QStringLiteral("notes")).toString());
    });
}

// The goods' SKUs one a line, by their values' names.
void Sandbox::PrintAddedGoods(const QString &title, const QVariantMap &params) const
{
    QTextStream out(stdout);
    out << "goods added: " << title << Qt::endl;
    const QStringList properties =
        params.value(QStringLiteral("sku_properties")).toString().split(QLatin1Char('|'), Qt::SkipEmptyParts);
    const QStringList prices = params.value(QStringLiteral("sku_prices")).toString().split(QLatin1Char('|'));
    const QStringList stocks = params.value(QStringLiteral("sku_stocks")).toString().split(QLatin1Char('|'));
    for (int i = 0; i < properties.size(); ++i)
        out << "  SKU " << m_market->AttributeNames(properties.at(i)) << ", price " << prices.value(i) << ", stock "
            << stocks.value(i) << Qt::endl;
}

// Each online update of stock, price or item number shows as the marketplace
// applies it, or with its refusal when it names no SKU or goods it has. A whole
// goods update carries its item number too; that one is not an item number update.
void Sandbox::PrintOnlineUpdates()
{
    QObject::connect(&m_network.Gateway(), &test::FakeApiServer::CallReceived, [this](const test::FakeApiCall &call) {
        const QVariantMap params = call.ParamJsonObject();
        const QString sku = params.value(QStringLiteral("sku_id")).toString();
        const QString ware = params.value(QStringLiteral("ware_id")).toString();
        const bool knownSku = m_market->FindSku(sku.toLongLong()) != nullptr;
        QTextStream out(stdout);
        if (call.Method() == "zeltro.sku.stock.update")
            out << (knownSku ? "stock updated: SKU " : "stock refused: no SKU ") << sku << ", quantity "
                << params.value(QStringLiteral("quantity")).toString() << Qt::endl;
        else if (call.Method() == "zeltro.sku.price.update")
            out << (knownSku ? "price updated: SKU " : "price refused: no SKU ") << sku << ", price "
                << params.value(QStringLiteral("price")).toString() << ", market price "
                << params.value(QStringLiteral("market_price"), QStringLiteral("unchanged")).toString() << Qt::endl;
        else if (call.Method() == "zeltro.ware.update" && params.contains(QStringLiteral("item_num"))
                 && !params.contains(QStringLiteral("title")))
            out << (m_market->FindWare(ware.toLongLong()) ? "item number updated: ware " : "item number refused: no ware ")
                << ware << ", item number " << params.value(QStringLiteral("item_num")).toString() << Qt::endl;
    });
}

void Sandbox::WriteUpdateSamples()
{
    const bool written = DemoUpdateSamples::Write(m_network.AppDir(), *m_market);
    m_updateSamples = DemoUpdateSamples::Folder(m_network.AppDir()) + (written ? QString() : QStringLiteral(" (not written)"));
}

// The page behind the CSV import dialog's 字段填写要求说明, where the demo's
// config/marketplace.ini points.
void Sandbox::ServeCsvFieldHelp()
{
    const QString path = QStringLiteral("/help/csv-fields.html");
    RoutePage(path, QStringLiteral("字段填写要求说明"),
              QStringLiteral("<ul><li>商品编号、SKU编号：6到19位数字，不以0开头</li><li>货号：不能为空</li>"
                             "<li>库存：0到2147483647的整数</li>"
                             "<li>sku岚港价：大于0，最多9位整数、2位小数；市场价可不填</li></ul>"));
    utils::IniSetting ini(QDir(m_network.AppDir()).filePath(QStringLiteral("config/marketplace.ini")));
    ini.SetValue(QStringLiteral("Marketplace"), QStringLiteral("csvfieldhelp"), m_network.ServiceServer().Http().Url(path));
}

// Each picture a description links, and whether the picture space holds it.
void Sandbox::PrintDescriptionPictures(const QString &notes)
{
    static const QRegularExpression source(QStringLiteral("<img [^>]*src=\"([^\"]*)\""));
    const QString pictureSpace = m_network.Gateway().Http().Url(QStringLiteral("/imgzone/"));
    for (auto match = source.globalMatch(notes); match.hasNext();) {
        const QString address = match.next().captured(1);
        const bool held = address.startsWith(pictureSpace)
                          && m_market->Pictures().contains(address.mid(pictureSpace.size()));
        QTextStream(stdout) << "description picture: " << address
                            << (held ? " (in the picture space)" : " (not in the picture space)") << Qt::endl;
    }
}

// A flash-sale shop's uploads hand the new SKUs the comments of the old ones;
// each pair shows in the sandbox's output as it arrives.
void Sandbox::PrintCommentPairs()
{
    QObject::connect(&m_network.ServiceServer(), &test::FakeApiServer::CallReceived, [](const test::FakeApiCall &call) {
        if (call.Method() != test::FakeMarketplace::SynchroMethod)
            return;
        const QVariantMap pair = call.ParamJsonObject();
        QTextStream(stdout) << "comment pair: new SKU " << pair.value(QStringLiteral("red_skuid")).toString()
                            << " takes the comments of SKU " << pair.value(QStringLiteral("original_skuid")).toString()
                            << (call.signatureValid ? "" : " (bad signature)") << Qt::endl;
    });
}

// The push endpoint: a heartbeat every 30 s, the first messages once the
// program has read its message categories, a new order every two minutes, a
// waiting order cancelled or locked by the shop every three.
void Sandbox::SeedPushTraffic()
{
    test::FakePushServer &push = m_network.PushServer();
    QObject::connect(&push, &test::FakePushServer::StreamOpened, &m_heartbeats, [this] { OnStreamOpened(); });
    QObject::connect(&m_network.ServiceServer(), &test::FakeApiServer::CallReceived, &m_heartbeats,
                     [this](const test::FakeApiCall &call) { OnCategoryRead(call); });
    QObject::connect(&m_heartbeats, &QTimer::timeout, [this] { PushHeartbeat(); });
    QObject::connect(&m_orders, &QTimer::timeout, [this] { PushNewOrder(); });
    QObject::connect(&m_orderChanges, &QTimer::timeout, [this] { PushOrderChange(); });
    m_heartbeats.start(kHeartbeatMs);
    m_orders.start(kNewOrderMs);
    m_orderChanges.start(kOrderChangeMs);
}

// The first heartbeat of a connection makes the program pull what waits. It
// comes a little after the connection, as a server's would.
void Sandbox::OnStreamOpened()
{
    QTimer::singleShot(kFirstHeartbeatMs, &m_heartbeats, [this] { PushHeartbeat(); });
}

// A message whose category the program does not know yet reminds nobody; on
// a quiet machine the categories and their items are read before the first
// pull, and the first messages wait for that on a busy one too.
void Sandbox::OnCategoryRead(const test::FakeApiCall &call)
{
    using Service = test::FakeMessageService;
    if (call.Method() == Service::ClientCategoryMethod)
        m_clientCategoriesRead = true;
    else if (call.Method() == Service::ItemsMethod)
        m_itemsRead.insert(Service::ParamValue(call, QStringLiteral("category_identity")));
    else
        return;
    // Once this call's answer is on its way.
    QTimer::singleShot(0, &m_heartbeats, [this] { QueueFirstMessagesOnceRead(); });
}

void Sandbox::QueueFirstMessagesOnceRead()
{
    if (m_firstMessagesQueued || !m_clientCategoriesRead)
        return;
    for (const test::FakeMessageService::Category &category : m_messages->Categories()) {
        if (!m_itemsRead.contains(category.identity))
            return;
    }
    m_firstMessagesQueued = true;
    QueueFirstMessages();
    // A stream whose first heartbeat has gone pulls again only when told.
    if (m_network.PushServer().HasOpenStream())
        m_network.PushServer().Notify(kMessageWaitingCmd);
}

void Sandbox::PushHeartbeat()
{
    if (m_network.PushServer().HasOpenStream())
        m_network.PushServer().Heartbeat(QDateTime::currentMSecsSinceEpoch());
}

// A welcome of a category that reminds by balloon, a notice of one that
// reminds by the tray icon, two new plug-ins of the goods category (the
// plug-in centre's badge), a service-number message of each text type and
// 20 orders, three pages of the message centre.
void Sandbox::QueueFirstMessages()
{
    using Push = test::FakePushServer;
    QJsonArray messages{
        Push::PushedMessage(NextMessageId(), 1, QStringLiteral("qx_official"), QStringLiteral("qx_official-1"),
                            QJsonObject{{"title", QStringLiteral("欢迎使用橙岭工作台")},
                                        {"content", QStringLiteral("订单、商品和消息都在这里处理。")}}),
        Push::PushedMessage(NextMessageId(), 1, QStringLiteral("shop_remind"), QStringLiteral("shop_remind-1"),
                            QJsonObject{{"title", QStringLiteral("店铺公告已更新")},
                                        {"content", QStringLiteral("请查看最新的店铺公告。")}}),
        Push::PushedMessage(NextMessageId(), 2, QStringLiteral("plugin_center"), QStringLiteral("plugin_center-new"),
                            QJsonObject{{"title", QStringLiteral("插件中心上新")},
                                        {"content", QStringLiteral("店铺装修插件已上架。")},
                                        {"extend1", QStringLiteral("ware")}}),
        Push::PushedMessage(NextMessageId(), 2, QStringLiteral("plugin_center"), QStringLiteral("plugin_center-new"),
                            QJsonObject{{"title", QStringLiteral("插件中心上新")},
                                        {"content", QStringLiteral("示例插件已上架。")},
                                        {"extend1", QStringLiteral("ware")}}),
        Push::ServiceNoMessage(NextMessageId(), 501, QStringLiteral("您的包裹已发出")),
        Push::ServiceNoMessage(NextMessageId(), 501, QStringLiteral("物流时效说明"), 1, 2,
                               QJsonArray{m_network.ServiceServer().Http().Url(QStringLiteral("/webportal/help"))}),
        Push::ServiceNoMessage(
            NextMessageId(), 501, QStringLiteral("本周物流资讯"), 1, 3,
            QJsonArray{QJsonObject{{"title", QStringLiteral("春节发货安排")},
                                   {"digest", QStringLiteral("节前最后发货日与节后恢复时间。")},
                                   {"detail", m_network.ServiceServer().Http().Url(QStringLiteral("/webportal/rules"))}}})};
    for (int order = 1; order <= 20; ++order)
        messages.append(Push::PushedMessage(
            NextMessageId(), 1, QStringLiteral("qx_order"), QStringLiteral("qx_order-new"),
            QJsonObject{{"title", QStringLiteral("新订单 %1").arg(order)},
                        {"content", QStringLiteral("您有一笔新订单（第 %1 笔），请及时处理。").arg(order)}}));
    m_network.PushServer().QueueMessages(Push::MessagePullMethod, messages);
}

// The order the message names waits on the platform from now on.
void Sandbox::PushNewOrder()
{
    const quint64 id = NextMessageId();
    test::FakeOrderService::Order order = test::FakeOrderService::WaitingOrder(qint64(id), int(id % 1000));
    DemoTrade::FitOrder(order, Model());
    m_orderService->AddOrder(order);
    const QJsonObject content{{"title", QStringLiteral("新订单")},
                              {"content", QStringLiteral("您有一笔新订单 %1，请及时处理。").arg(id)},
                              {"extend1", QStringLiteral("{\"orderId\":%1}").arg(id)}};
    m_network.PushServer().QueueMessages(
        test::FakePushServer::MessagePullMethod,
        QJsonArray{test::FakePushServer::PushedMessage(id, 1, QStringLiteral("qx_order"),
                                                       QStringLiteral("qx_order-new"), content)});
    if (m_network.PushServer().HasOpenStream())
        m_network.PushServer().Notify(kMessageWaitingCmd);
}

// The first order still waiting on the platform is cancelled or locked, and
// an order message with its id in "extend1" says so.
void Sandbox::PushOrderChange()
{
    const QString waiting = QStringLiteral("WAIT_SELLER_STOCK_OUT");
    test::FakeOrderService::Order *order = nullptr;
    for (qint64 id = kFirstWaitingOrder; id < kFirstWaitingOrder + kWaitingOrders && !order; ++id) {
        order = m_orderService->FindOrder(id);
        if (order && order->state != waiting)
            order = nullptr;
    }
    if (!order)
        return;
    const int type = m_nextIsCancel ? 2 : 3;
    m_nextIsCancel = !m_nextIsCancel;
    order->state = type == 2 ? QStringLiteral("TRADE_CANCELED") : QStringLiteral("LOCKED");
    order->modified = QDateTime::currentDateTime();
    const quint64 id = NextMessageId();
    const QJsonObject content{{"title", type == 2 ? QStringLiteral("订单已取消") : QStringLiteral("订单已锁定")},
                              {"content", QStringLiteral("订单 %1 已被%2。").arg(order->orderId).arg(
                                              type == 2 ? QStringLiteral("取消") : QStringLiteral("锁定"))},
                              {"type", type},
                              {"extend1", QString::number(order->orderId)}};
    m_network.PushServer().QueueMessages(
        test::FakePushServer::MessagePullMethod,
        QJsonArray{test::FakePushServer::PushedMessage(id, 1, QStringLiteral("qx_order"),
                                                       QStringLiteral("qx_order-state"), content)});
    if (m_network.PushServer().HasOpenStream())
        m_network.PushServer().Notify(kMessageWaitingCmd);
    QTextStream(stdout) << "order " << (type == 2 ? "cancelled" : "locked") << " by the shop: " << order->orderId
                        << Qt::endl;
}

// Ids go on from the clock, so that a new sandbox does not overwrite the
// messages an earlier one left in the demo's database.
quint64 Sandbox::NextMessageId()
{
    m_lastMessageId = qMax(m_lastMessageId + 1, quint64(QDateTime::currentMSecsSinceEpoch()));
    return m_lastMessageId;
}

void Sandbox::Describe(QTextStream &out)
{
    const test::FakeLoginService::Account &account = m_login->GetAccount();
    out << "application folder: " << m_network.AppDir() << '\n'
        << "gateway: " << m_network.Gateway().Http().Url(QStringLiteral("/")) << '\n'
        << "service server: " << m_network.ServiceServer().Http().Url(QStringLiteral("/")) << '\n'
        << "skin pictures: " << m_network.SkinFolder().Url() << '\n'
        << "product pages: " << m_network.Gateway().Http().Url(test::FakeMarketplace::ProductPagePath()) << '\n'
        << "push stream: " << m_network.PushServer().StreamUrl() << '\n'
        << "goods on the marketplace: " << m_market->WareIds().size() << '\n'
        << "account: " << account.name << '\n'
        << "password: " << account.password << '\n'
        << "shop: " << account.shopName << '\n'
        << "flash-sale shop: " << (m_flashSaleShop ? "yes" : "no") << '\n'
        << "goods plug-in: " << DemoGoods::PluginName() << (m_goodsInstalled ? " (installed)" : " (not built)") << '\n'
        << "local goods: " << m_localGoods << '\n'
        << "update samples: " << m_updateSamples << '\n'
        << "import samples: " << m_importSamples << '\n'
        << QStringLiteral("pictures for the goods editor (800 × 800): ") << m_editorPictures << '\n'
        << "order plug-in: " << DemoTrade::PluginName() << (m_tradeInstalled ? " (installed)" : " (not built)") << '\n'
        << "waybill template: " << DemoTrade::DemoCompanyName() << (m_templateInstalled ? " (installed)" : " (not written)")
        << ", numbers from DEMO000100\n"
        << "merchant user type: " << Model() << '\n'
        << "local orders: " << m_localOrders << '\n'
        << QStringLiteral("orders to ship (出库): 80900001 to 80900003 of one receiver (合并出库 ships them under one "
                          "number), 80900004 ")
        << (CashOnDelivery() ? QStringLiteral("cash on delivery")
                             : QStringLiteral("paid online (no cash on delivery for this merchant type)"))
        << QStringLiteral(", 80900005 with its own number of 演示快递; the generated "
                          "waiting orders left the warehouse on the marketplace, which answers their out-storage with "
                          "code 10400001")
        << '\n'
        << QStringLiteral("修改快递单号 on shipped orders goes to the marketplace, which refuses it for ")
        << kRefusedWaybillOrder << QStringLiteral(" (运单号与物流公司不符)") << '\n'
        << QStringLiteral("printed pages: PDF文件, files in ") << m_pdfFolder << '\n'
        << "sorting-centre addresses: " << (m_sortingCentres ? QStringLiteral("杭州, 华北仓") : QStringLiteral("not written"))
        << '\n' << "sender: " << (m_sender ? QStringLiteral("橙岭小店, contract code ") + test::FakeLogisticsService::ContractCode
                                            : QStringLiteral("not written"))
        << '\n'
        << "orders on the marketplace: " << m_orderService->OrderIds().size() << " (" << kWaitingOrders
        << " waiting for out-storage, " << kWarehouseOrders << " warehouse and " << kQsalOrders
        << " QSAL ones waiting too, generated ones from 2026-11-25 to 2026-12-01, " << kHistoryOrders
        << " more in other states over the 90 days before)" << '\n'
        << "distribution centres: " << DemoTrade::CentresText(Model()) << '\n'
        << "the merchant's logistics companies: " << DemoTrade::CompaniesText(m_orderService->Logistics()) << '\n'
        << "logistics companies: " << m_orderService->Logistics().MerchantCompanies().size() << " of the merchant, "
        << m_orderService->Logistics().PlatformCompanies().size()
        << QStringLiteral(" of the platform (订单 window: 物流公司); 岚港快递 refuses the parcel of ")
        << (CashOnDelivery() ? QStringLiteral("cash-on-delivery order ") : QStringLiteral("order "))
        << kFirstWaitingOrder + 1 << QStringLiteral(" once for its amount")
        << '\n'
        << "hand-over: x://login?param="
        << QString::fromLatin1(test::HandOverParam(account.name, account.password)) << '\n';
}

} // namespace sandbox
} // namespace Zentrova
