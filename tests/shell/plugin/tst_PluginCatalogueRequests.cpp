/*
 * Runs the plugin request classes one by one, without PluginManager, and checks the text they
 * send, how replies become records, and what text and data are left after a failure. A test calls
 * StartSyncRequest, which returns the outcome, or StartRequest, and then waits for
 * requestFinished. The fake service answers from its records until Server().On fixes the reply of
 * one method. Failure tests often do this after a good run on the same object, to see whether the
 * earlier data survives. Before each test, init resets the service and adds plugin 12 and one test
 * app.
 */
#include "PluginRequestFixture.h"

#include "shell/plugin/request/ISVGetAuthPage.h"
#include "shell/plugin/request/ISVGetToken.h"
#include "shell/plugin/request/ZVAuth.h"
#include "shell/plugin/request/ZVAuthCheck.h"
#include "shell/plugin/request/ZVChangeSubscribePlugin.h"
#include "shell/plugin/request/ZVGetCategory.h"
#include "shell/plugin/request/ZVGetHiddenCategory.h"
#include "shell/plugin/request/ZVGetOnePlugin.h"
#include "shell/plugin/request/ZVGetPluginList.h"
#include "shell/plugin/request/ZVGetSubscribePlugin.h"
#include "shell/plugin/request/ZVSetHiddenCategory.h"
#include "shell/plugin/request/ZVTradePrivilege.h"
#include "support/LogCapture.h"

#include <QSignalSpy>
#include <QtTest>

#include <functional>

using namespace Zentrova::Plugin::request;
using Zentrova::core::plugin::PluginCategoryPtr;
using Zentrova::core::plugin::PluginInfo;
using Zentrova::core::plugin::PluginInfoPtr;
using Zentrova::core::plugin::PluginOverviewPtr;
using Zentrova::network::request::ZekRequestImpl;
using Zentrova::test::FakeApiCall;
using Zentrova::test::FakeApiReply;
using Zentrova::test::FakeHttpResponse;
using Zentrova::test::FakeNetworkEnvironment;
using Zentrova::test::FakePluginService;
using Subscriptions = QMap<int, QList<int>>;
using RequestMaker = std::function<ZekRequestImpl *()>;

// QTest keeps column values in QVariant, so both types need a metatype declaration before
// addColumn and QFETCH use them. The macro has to stand at global scope, outside the unnamed
// namespace.
Q_DECLARE_METATYPE(FakeApiReply)
Q_DECLARE_METATYPE(RequestMaker)

namespace {

// Upper bound for a synchronous run, reached only when no reply comes. The time-out test passes
// its own shorter value.
const int kTimeOutMs = 5000;

// Gives a factory instead of a request, because the rows are built before the first of them runs.
// The request is created in the test body, which then owns it. The set-up function is captured by
// value, as the row outlives this call.
template <class Request>
RequestMaker Make(const std::function<void(Request &)> &setUp = nullptr)
{
    return [setUp]() -> ZekRequestImpl * {
        auto *request = new Request;
        // The nullptr default makes an empty std::function, which tests false here and would throw
        // if it were called. Such a request runs with its defaults.
        if (setUp)
            setUp(*request);
        return request;
    };
}

// The argument is the whole response object including its braces, so a caller can also leave out
// the list or send another code.
FakeApiReply CategoryReply(const QByteArray &members)
{
    return FakeApiReply::Response("plugin_category_get_response", members);
}

// Places the item under plugin_item with code 0, so only the conversion of the item is under test.
FakeApiReply OnePluginReply(const QByteArray &item)
{
    return FakeApiReply::Response("plugin_item_getone_response", "{\"code\":0,\"plugin_item\":" + item + '}');
}

// The record behind plugin 12 in each test. The query string in callBackUrl and the blank and
// Chinese text in describe must come back unchanged in onePluginRecordFromTheCatalogue, and
// loggedRepliesMaskSecrets searches the log for the secret and the server code set here.
FakePluginService::Plugin WebPlugin()
{
    FakePluginService::Plugin plugin;
    plugin.id = 12;
    plugin.sortIndex = 2;
    plugin.categoryId = 3;
    plugin.name = QStringLiteral("订单助手");
    plugin.spNick = QStringLiteral("服务商甲");
    plugin.introduce = QStringLiteral("批量处理订单");
    plugin.devType = 1;
    plugin.nploginFlag = true;
    plugin.callBackUrl = QStringLiteral("http://127.0.0.1/app?a=1&b=2");
    plugin.appKey = QStringLiteral("ak-12");
    plugin.appSecret = QStringLiteral("sk-secret-12");
    plugin.version = QStringLiteral("2.0.1.3");
    plugin.describe = QStringLiteral("http://127.0.0.1/新版 说明");
    plugin.serverCode = QStringLiteral("FW-12");
    plugin.icon = FakePluginService::DrawnIcon(0xff0000, 0);
    return plugin;
}

} // namespace

class tst_PluginCatalogueRequests : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void everyRequestSendsItsMethodAddressVersionAndText_data();
    void everyRequestSendsItsMethodAddressVersionAndText();
    void categoriesAreReadInReplyOrder();
    void categoryFailures_data();
    void categoryFailures();
    void hiddenCategories_data();
    void hiddenCategories();
    void settingHiddenCategoriesReachesTheServer();
    void subscriptionsAreGroupedByCategory();
    void emptySubscriptionListSucceedsEmpty();
    void changingSubscriptionsReplacesThem();
    void changeSubscriptionOutcome_data();
    void changeSubscriptionOutcome();
    void pluginListFillsOverviews();
    void pluginListFailures_data();
    void pluginListFailures();
    void onePluginRecordFromTheCatalogue();
    void onePluginConversions_data();
    void onePluginConversions();
    void onePluginFailureKeepsTheRecord_data();
    void onePluginFailureKeepsTheRecord();
    void takenRecordsOutliveLaterRunsAndTheRequest();
    void timedOutRunIsAFailure();
    void loggedRepliesMaskSecrets();

private:
    Zentrova::test::FakeServiceServer &Server() { return m_fixture.Server(); }
    FakePluginService &Service() { return m_fixture.Service(); }

    Zentrova::test::PluginRequestFixture m_fixture;
};

void tst_PluginCatalogueRequests::initTestCase()
{
    QVERIFY(m_fixture.Start());
}

void tst_PluginCatalogueRequests::init()
{
    FakePluginService &service = m_fixture.ResetService();
    service.AddPlugin(WebPlugin());
    // The quote and the backslash match the values of the test token row. That row succeeds only
    // if the request escapes them so that the service reads back the same pair.
    service.AddTestApp(QStringLiteral("a\"k"), QStringLiteral("s\\k"), QStringLiteral("test-token"));
}

// Each row holds a factory and the method, address key, version and parameter text its request
// must produce. The text is compared byte for byte, so the order of keys and even the blank after
// a colon belong to the expectation.
void tst_PluginCatalogueRequests::everyRequestSendsItsMethodAddressVersionAndText_data()
{
    QTest::addColumn<RequestMaker>("make");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("urlKey");
    QTest::addColumn<QByteArray>("version");
    QTest::addColumn<QByteArray>("paramJson");

    const QString service = QStringLiteral("zvserverurl");
    QTest::newRow("categories") << Make<ZVGetCategory>([](ZVGetCategory &r) { r.SetPlatform(QStringLiteral("pc")); })
                                << FakePluginService::CategoryMethod << service << QByteArray("2.0")
                                << QByteArray("{\"platform\":\"pc\"}");
    // Escaping example: the quote in the platform becomes backslash quote, and the backslash is
    // doubled.
    QTest::newRow("categories, escaped platform")
        << Make<ZVGetCategory>([](ZVGetCategory &r) { r.SetPlatform(QStringLiteral("p\"c\\")); })
        << FakePluginService::CategoryMethod << service << QByteArray("2.0") << QByteArray("{\"platform\":\"p\\\"c\\\\\"}");
    QTest::newRow("hidden get") << Make<ZVGetHiddenCategory>() << FakePluginService::HiddenGetMethod << service
                                << QByteArray("2.0") << QByteArray("{}");
    // The list of ids is sent as one comma-joined text, not as a JSON array.
    QTest::newRow("hidden set")
        << Make<ZVSetHiddenCategory>([](ZVSetHiddenCategory &r) { r.SetHiddenCategoryIds({"5", "9"}); })
        << FakePluginService::HiddenSetMethod << service << QByteArray("2.0") << QByteArray("{\"category_ids\":\"5,9\"}");
    QTest::newRow("subscriptions")
        << Make<ZVGetSubscribePlugin>([](ZVGetSubscribePlugin &r) { r.SetCategoryIds(QStringLiteral("3,7")); })
        << FakePluginService::SubscribeQueryMethod << service << QByteArray("2.0")
        << QByteArray("{\"category_id\":\"3,7\"}");
    // Set as 7 then 3, but sent in ascending order. Category 7 has no plugins and is still sent,
    // which is how its subscriptions are emptied. The name plugin_subscribe is expected without
    // quotes, unlike the inner keys.
    QTest::newRow("change subscriptions")
        << Make<ZVChangeSubscribePlugin>([](ZVChangeSubscribePlugin &r) {
               r.SetSubscribePlugins({{7, {}}, {3, {12, 15}}});
           })
        << FakePluginService::SubscribeChangeMethod << service << QByteArray("2.0")
        << QByteArray("{plugin_subscribe:[{\"category_id\":3,\"plugin_ids\":\"12,15\"},"
                      "{\"category_id\":7,\"plugin_ids\":\"\"}]}");
    // Without any set-up the request still goes out, with an empty list.
    QTest::newRow("change nothing") << Make<ZVChangeSubscribePlugin>() << FakePluginService::SubscribeChangeMethod
                                    << service << QByteArray("2.0") << QByteArray("{plugin_subscribe:[]}");
    // The fields text names the seven members that pluginListFillsOverviews later checks in the
    // records; a member dropped here should be missed there.
    QTest::newRow("plugin list") << Make<ZVGetPluginList>([](ZVGetPluginList &r) { r.SetCategoryId(3); })
                                 << FakePluginService::PluginListMethod << service << QByteArray("2.0")
                                 << QByteArray("{\"category_ids\":\"3\", \"fields\":\"category_id,id,sort_index,name,"
                                               "icon_url,sp_nick,introduce\"}");
    // The only row with version 1.0. The row does not set assistant_id, so the request adds it by
    // itself, and the quotes in it must be escaped.
    QTest::newRow("one plugin") << Make<ZVGetOnePlugin>([](ZVGetOnePlugin &r) { r.SetPluginId(12); })
                                << FakePluginService::OnePluginMethod << service << QByteArray("1.0")
                                << QByteArray("{\"plugin_id\":12, \"assistant_id\":\"uuid-\\\"7\\\"\"}");
    QTest::newRow("auth check") << Make<ZVAuthCheck>([](ZVAuthCheck &r) { r.SetPlugin(3, 12); })
                                << FakePluginService::AuthCheckMethod << service << QByteArray("2.0")
                                << QByteArray("{\"category_id\": 3,\"plugin_id\": 12}");
    QTest::newRow("auth submit") << Make<ZVAuth>([](ZVAuth &r) { r.SetPlugin(3, 12); })
                                 << FakePluginService::AuthSubmitMethod << service << QByteArray("2.0")
                                 << QByteArray("{\"category_id\": 3,\"plugin_id\": 12}");
    // The two test requests go to the address under isvtesturl, not to the one the catalogue
    // requests use.
    QTest::newRow("test token")
        << Make<ISVGetToken>([](ISVGetToken &r) {
               r.SetParams(QStringLiteral("a\"k"), QStringLiteral("s\\k"), QStringLiteral("http://x/?q=\"1\""));
           })
        << FakePluginService::TestTokenMethod << QStringLiteral("isvtesturl") << QByteArray("2.0")
        << QByteArray("{\"app_key\":\"a\\\"k\",\"app_secret\":\"s\\\\k\",\"redirect_url\":\"http://x/?q=\\\"1\\\"\"}");
    // A negative category is sent as a plain number.
    QTest::newRow("test page") << Make<ISVGetAuthPage>([](ISVGetAuthPage &r) { r.SetCategoryId(-1); })
                               << FakePluginService::TestAuthPageMethod << QStringLiteral("isvtesturl")
                               << QByteArray("2.0") << QByteArray("{\"category_id\":-1}");
    QTest::newRow("trade privilege") << Make<ZVTradePrivilege>() << FakePluginService::TradePrivilegeMethod
                                     << QStringLiteral("certurl") << QByteArray("2.0") << QByteArray("{}");
}

// The fake answers each method only at its own address and only when the
// signature holds, so a true result already says both were right.
void tst_PluginCatalogueRequests::everyRequestSendsItsMethodAddressVersionAndText()
{
    QFETCH(RequestMaker, make);
    QFETCH(QByteArray, method);
    QFETCH(QString, urlKey);
    QFETCH(QByteArray, version);
    QFETCH(QByteArray, paramJson);
    // The factory returns a bare new object, so the test must take ownership.
    QScopedPointer<ZekRequestImpl> request(make());

    // Kept in a variable so that the check below can print the request's error text when it fails.
    const bool ok = request->StartSyncRequest(kTimeOutMs);

    QVERIFY2(ok, qPrintable(request->GetErrorMsg()));
    // One run must send one call; a repeated send would show up here.
    QCOMPARE(Server().Calls().size(), 1);
    const FakeApiCall call = Server().LastCall();
    QCOMPARE(call.Method(), method);
    QCOMPARE(call.path, FakeNetworkEnvironment::PathOf(urlKey));
    QCOMPARE(call.Param("v"), version);
    // The encrypted base sends no platform parameter.
    QCOMPARE(call.Param("platform"), QByteArray(method == FakePluginService::TradePrivilegeMethod ? "" : "pc"));
    QCOMPARE(call.paramJson, paramJson);
    QVERIFY(call.signatureValid);
}

void tst_PluginCatalogueRequests::categoriesAreReadInReplyOrder()
{
    // The ids 7, 3, 5 are unsorted to show that reply order is kept. The type 1 gives
    // single_choice true whether sent as number or text, and 2 gives false. A missing limited_show
    // counts as true, as does 1, while 0 is false.
    Server().On(FakePluginService::CategoryMethod,
                CategoryReply("{\"code\":0,\"plugin_categorys\":["
                              "{\"id\":7,\"sort_index\":1,\"name\":\"交易管理\",\"identity\":\"trade\","
                              "\"icon_url\":\"http://i/7.png\",\"type\":1},"
                              "{\"id\":3,\"sort_index\":2,\"name\":\"商品\",\"type\":2,\"limited_show\":0},"
                              "{\"id\":5,\"limited_show\":1,\"type\":\"1\"}]}"));
    ZVGetCategory request;
    // Connected before the start so that the signal cannot be missed.
    QSignalSpy finished(&request, &ZVGetCategory::requestFinished);

    request.StartRequest();

    // StartRequest returns before the reply is in; wait() runs the event loop that delivers it.
    QVERIFY(finished.wait());
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().first().toBool(), true);
    QVERIFY(request.GetErrorMsg().isEmpty());
    const QList<PluginCategoryPtr> categories = request.GetCategories();
    QCOMPARE(categories.size(), 3);
    QCOMPARE(categories.at(0)->id, 7);
    QCOMPARE(categories.at(0)->sort_index, 1);
    QCOMPARE(categories.at(0)->name, QStringLiteral("交易管理"));
    QCOMPARE(categories.at(0)->identity, QStringLiteral("trade"));
    QCOMPARE(categories.at(0)->icon_url, QStringLiteral("http://i/7.png"));
    QCOMPARE(categories.at(0)->single_choice, true);
    QCOMPARE(categories.at(0)->limited_show, true);
    QCOMPARE(categories.at(1)->single_choice, false);
    QCOMPARE(categories.at(1)->limited_show, false);
    QCOMPARE(categories.at(2)->single_choice, true);
    QCOMPARE(categories.at(2)->limited_show, true);
    // The reply does not mention visibility, so new records start out visible.
    for (const PluginCategoryPtr &category : categories)
        QCOMPARE(category->visible, true);
}

// The expected text is a fixed stem plus a code in brackets. A code from the reply is used as it
// is, 33 from the error object and 4 from the response. Empty and non-JSON replies give 601, and
// JSON without the response member gives 602.
void tst_PluginCatalogueRequests::categoryFailures_data()
{
    QTest::addColumn<FakeApiReply>("reply");
    QTest::addColumn<QString>("errorMsg");

    const QString stem = QStringLiteral("获取类别失败，请稍后再试！");
    QTest::newRow("error object 33") << FakeApiReply::Error("33", QStringLiteral("系统繁忙")) << stem + " (33)";
    QTest::newRow("empty") << FakeApiReply::Empty() << stem + " (601)";
    QTest::newRow("not json") << FakeApiReply::Raw("<html>oops</html>") << stem + " (601)";
    QTest::newRow("code 4") << CategoryReply("{\"code\":4}") << stem + " (4)";
    QTest::newRow("no response member") << FakeApiReply::Json("{\"other\":{\"code\":0}}") << stem + " (602)";
}

void tst_PluginCatalogueRequests::categoryFailures()
{
    QFETCH(FakeApiReply, reply);
    QFETCH(QString, errorMsg);
    // The first run succeeds and leaves one category in the object, which the last check expects
    // to find again.
    Server().On(FakePluginService::CategoryMethod, CategoryReply("{\"code\":0,\"plugin_categorys\":[{\"id\":1}]}"));
    ZVGetCategory request;
    QVERIFY(request.StartSyncRequest(kTimeOutMs));
    // Replaces the earlier reply for the same method, so the same object now meets a failure.
    Server().On(FakePluginService::CategoryMethod, reply);
    QSignalSpy finished(&request, &ZVGetCategory::requestFinished);

    request.StartRequest();

    QVERIFY(finished.wait());
    QCOMPARE(finished.first().first().toBool(), false);
    QCOMPARE(request.GetErrorMsg(), errorMsg);
    // A failed run leaves the list of the last good run in place, so callers must go by the result
    // and not by whether the list is empty.
    QCOMPARE(request.GetCategories().size(), 1);
}

// The id 1 in the expectations is what the first run of the test left behind. For 5,,9 the split
// keeps the part between the commas, which gives three entries. A reply without the key still
// counts as success and leaves the old list.
void tst_PluginCatalogueRequests::hiddenCategories_data()
{
    QTest::addColumn<QByteArray>("members");
    QTest::addColumn<QStringList>("ids");

    QTest::newRow("two") << QByteArray("{\"code\":0,\"plugin_category_hidden\":{\"category_ids\":\"4,8\"}}")
                         << QStringList({"4", "8"});
    QTest::newRow("empty part kept") << QByteArray("{\"code\":0,\"plugin_category_hidden\":{\"category_ids\":\"5,,9\"}}")
                                     << QStringList({"5", "", "9"});
    QTest::newRow("empty text keeps the list")
        << QByteArray("{\"code\":0,\"plugin_category_hidden\":{\"category_ids\":\"\"}}") << QStringList({"1"});
    QTest::newRow("no key keeps the list") << QByteArray("{\"code\":0}") << QStringList({"1"});
}

void tst_PluginCatalogueRequests::hiddenCategories()
{
    QFETCH(QByteArray, members);
    QFETCH(QStringList, ids);
    const QByteArray name = "plugin_category_hidden_response";
    ZVGetHiddenCategory request;
    Server().On(FakePluginService::HiddenGetMethod,
                FakeApiReply::Response(name, "{\"code\":0,\"plugin_category_hidden\":{\"category_ids\":\"1\"}}"));
    // Fills the object with the id 1, so that a kept list can be told apart from a replaced one.
    QVERIFY(request.StartSyncRequest(kTimeOutMs));
    Server().On(FakePluginService::HiddenGetMethod, FakeApiReply::Response(name, members));
    QSignalSpy finished(&request, &ZVGetHiddenCategory::requestFinished);

    request.StartRequest();

    QVERIFY(finished.wait());
    QCOMPARE(finished.first().first().toBool(), true);
    QCOMPARE(request.GetHiddenCategoryIds(), ids);
}

void tst_PluginCatalogueRequests::settingHiddenCategoriesReachesTheServer()
{
    FakePluginService &service = Service();
    ZVSetHiddenCategory set;
    set.SetHiddenCategoryIds({QStringLiteral("7"), QStringLiteral("11")});
    QVERIFY(set.StartSyncRequest(kTimeOutMs));
    QCOMPARE(service.Hidden(), QStringList({"7", "11"}));

    // A second request object reads the ids back from the service, so the values held by the first
    // cannot satisfy the check.
    ZVGetHiddenCategory get;
    QVERIFY(get.StartSyncRequest(kTimeOutMs));
    QCOMPARE(get.GetHiddenCategoryIds(), QStringList({"7", "11"}));

    // Failures come in two forms with two texts: a code inside the response, here 6, and an error
    // object, here 8.
    Server().On(FakePluginService::HiddenSetMethod,
                FakeApiReply::Response("plugin_category_hidden_response", "{\"code\":6}"));
    QVERIFY(!set.StartSyncRequest(kTimeOutMs));
    QCOMPARE(set.GetErrorMsg(), QStringLiteral("获取隐藏类别接口调用失败，错误码6"));
    Server().On(FakePluginService::HiddenSetMethod, FakeApiReply::Error("8", QStringLiteral("失败")));
    QVERIFY(!set.StartSyncRequest(kTimeOutMs));
    QCOMPARE(set.GetErrorMsg(), QStringLiteral("更改订阅关系失败，请稍后再试！ (8)"));
}

void tst_PluginCatalogueRequests::subscriptionsAreGroupedByCategory()
{
    FakePluginService &service = Service();
    // Category 9 is known to the service but not asked for, so it must be missing from the result.
    // The order 15, 12 must survive, as the lists are not sorted.
    service.SetSubscriptions({{3, {15, 12}}, {7, {20}}, {9, {30}}});
    ZVGetSubscribePlugin request;
    request.SetCategoryIds(QStringLiteral("3,7"));
    QSignalSpy finished(&request, &ZVGetSubscribePlugin::requestFinished);

    request.StartRequest();

    QVERIFY(finished.wait());
    QCOMPARE(finished.first().first().toBool(), true);
    QCOMPARE(request.GetSubscribePlugins(), Subscriptions({{3, {15, 12}}, {7, {20}}}));
}

void tst_PluginCatalogueRequests::emptySubscriptionListSucceedsEmpty()
{
    FakePluginService &service = Service();
    service.SetSubscriptions({{3, {12}}});
    ZVGetSubscribePlugin request;
    request.SetCategoryIds(QStringLiteral("3"));
    QVERIFY(request.StartSyncRequest(kTimeOutMs));
    QCOMPARE(request.GetSubscribePlugins().size(), 1);
    // The same object held one category from the run before. The next run must replace that map
    // with an empty one and still report success.
    service.SetSubscriptions({});

    QVERIFY(request.StartSyncRequest(kTimeOutMs));

    QVERIFY(request.GetSubscribePlugins().isEmpty());
    Server().On(FakePluginService::SubscribeQueryMethod, FakeApiReply::Error("2", QStringLiteral("忙")));
    QVERIFY(!request.StartSyncRequest(kTimeOutMs));
    QCOMPARE(request.GetErrorMsg(), QStringLiteral("获取订阅关系失败，请稍后再试！ (2)"));
}

void tst_PluginCatalogueRequests::changingSubscriptionsReplacesThem()
{
    FakePluginService &service = Service();
    // Each category shows one case: 3 goes from 1 to 12 and 15, 7 loses its plugin but keeps its
    // key with an empty list, and 9 is not named in the request and stays as it was.
    service.SetSubscriptions({{3, {1}}, {7, {2}}, {9, {4}}});
    ZVChangeSubscribePlugin request;
    request.SetSubscribePlugins({{3, {12, 15}}, {7, {}}});

    QVERIFY(request.StartSyncRequest(kTimeOutMs));

    QVERIFY(request.GetErrorMsg().isEmpty());
    QCOMPARE(service.Subscriptions(), Subscriptions({{3, {12, 15}}, {7, {}}, {9, {4}}}));
}

// Success needs both code 0 and update_subscribe true. With code 0 and a false or missing flag the
// run fails without a text. A code other than 0 wins over a true flag, as the code 3 row shows.
void tst_PluginCatalogueRequests::changeSubscriptionOutcome_data()
{
    QTest::addColumn<FakeApiReply>("reply");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("errorMsg");

    const QByteArray name = "plugin_subscribe_batch_build_response";
    QTest::newRow("changed") << FakeApiReply::Response(name, "{\"code\":0,\"update_subscribe\":true}") << true
                             << QString();
    QTest::newRow("not changed") << FakeApiReply::Response(name, "{\"code\":0,\"update_subscribe\":false}") << false
                                 << QString();
    QTest::newRow("no flag") << FakeApiReply::Response(name, "{\"code\":0}") << false << QString();
    QTest::newRow("code 3") << FakeApiReply::Response(name, "{\"code\":3,\"update_subscribe\":true}") << false
                            << QStringLiteral("更改订阅关系接口调用失败，错误码3");
    QTest::newRow("error object") << FakeApiReply::Error("41", QStringLiteral("x")) << false
                                  << QStringLiteral("修改订阅关系失败，请稍后再试！ (41)");
    QTest::newRow("no response member") << FakeApiReply::Json("{\"update_subscribe\":true}") << false
                                        << QStringLiteral("修改订阅关系失败，请稍后再试！ (602)");
}

void tst_PluginCatalogueRequests::changeSubscriptionOutcome()
{
    QFETCH(FakeApiReply, reply);
    QFETCH(bool, ok);
    QFETCH(QString, errorMsg);
    Server().On(FakePluginService::SubscribeChangeMethod, reply);
    ZVChangeSubscribePlugin request;
    request.SetSubscribePlugins({{3, {12}}});

    // The return value decides: two of the failing rows leave the error text empty, so the text
    // alone cannot tell success from failure.
    QCOMPARE(request.StartSyncRequest(kTimeOutMs), ok);
    QCOMPARE(request.GetErrorMsg(), errorMsg);
}

void tst_PluginCatalogueRequests::pluginListFillsOverviews()
{
    ZVGetPluginList request;
    request.SetCategoryId(3);

    QVERIFY(request.StartSyncRequest(kTimeOutMs));

    // The one entry is plugin 12 from init, which belongs to category 3.
    const QList<PluginOverviewPtr> plugins = request.GetPlugins();
    QCOMPARE(plugins.size(), 1);
    QCOMPARE(plugins.first()->id, 12);
    QCOMPARE(plugins.first()->sort_index, 2);
    QCOMPARE(plugins.first()->category_id, 3);
    QCOMPARE(plugins.first()->name, QStringLiteral("订单助手"));
    QCOMPARE(plugins.first()->icon_url, Service().PluginIconUrl(12));
    QCOMPARE(plugins.first()->sp_nick, QStringLiteral("服务商甲"));
    QCOMPARE(plugins.first()->introduce, QStringLiteral("批量处理订单"));
    // No plugin is in category 99. That is a success with an empty list, and the entry of the run
    // before must be gone.
    request.SetCategoryId(99);
    QVERIFY(request.StartSyncRequest(kTimeOutMs));
    QVERIFY(request.GetPlugins().isEmpty());
}

// The last column is the number of entries left after the failure. A response with code 5 and a
// reply without the response member clear the list. An error object and an empty reply leave the
// old entry, so 1 remains. The error object row also expects the service's own text, with no code
// added.
void tst_PluginCatalogueRequests::pluginListFailures_data()
{
    QTest::addColumn<FakeApiReply>("reply");
    QTest::addColumn<QString>("errorMsg");
    QTest::addColumn<int>("plugins");

    QTest::newRow("code 5 forgets the list")
        << FakeApiReply::Response("plugin_item_get_response", "{\"code\":5}")
        << QStringLiteral("获取插件基础信息接口调用失败，错误码5") << 0;
    QTest::newRow("error object keeps its text")
        << FakeApiReply::Error("17", QStringLiteral("类别不存在")) << QStringLiteral("类别不存在") << 1;
    QTest::newRow("empty keeps the check's text") << FakeApiReply::Empty() << QStringLiteral("返回信息为空") << 1;
    QTest::newRow("no response member") << FakeApiReply::Json("{\"code\":0}")
                                        << QStringLiteral("获取插件基础信息接口调用失败，错误码602") << 0;
}

void tst_PluginCatalogueRequests::pluginListFailures()
{
    QFETCH(FakeApiReply, reply);
    QFETCH(QString, errorMsg);
    QFETCH(int, plugins);
    ZVGetPluginList request;
    request.SetCategoryId(3);
    // Puts one entry in the object, so a kept list shows as 1 and a cleared one as 0.
    QVERIFY(request.StartSyncRequest(kTimeOutMs));
    Server().On(FakePluginService::PluginListMethod, reply);

    QVERIFY(!request.StartSyncRequest(kTimeOutMs));

    QCOMPARE(request.GetErrorMsg(), errorMsg);
    QCOMPARE(request.GetPlugins().size(), plugins);
}

void tst_PluginCatalogueRequests::onePluginRecordFromTheCatalogue()
{
    ZVGetOnePlugin request;
    request.SetPluginId(12);

    QVERIFY(request.StartSyncRequest(kTimeOutMs));

    // Expected values come from WebPlugin, apart from the icon address, which the service makes
    // from the plugin id.
    const PluginInfoPtr info = request.GetPluginInfo();
    QVERIFY(info);
    QCOMPARE(info->id, 12);
    QCOMPARE(info->sort_index, 2);
    QCOMPARE(info->category_id, 3);
    QCOMPARE(info->name, QStringLiteral("订单助手"));
    QCOMPARE(info->icon_url, Service().PluginIconUrl(12));
    QCOMPARE(info->sp_nick, QStringLiteral("服务商甲"));
    QCOMPARE(info->dev_type, int(PluginInfo::WebPlugin));
    QCOMPARE(info->show_type, int(PluginInfo::NormalShow));
    QCOMPARE(info->nplogin_flag, true);
    QVERIFY(info->download_url.isEmpty());
    QCOMPARE(info->call_back_url, QStringLiteral("http://127.0.0.1/app?a=1&b=2"));
    QCOMPARE(info->app_key, QStringLiteral("ak-12"));
    QCOMPARE(info->app_secret_key, QStringLiteral("sk-secret-12"));
    QCOMPARE(info->plugin_version, QStringLiteral("2.0.1.3"));
    QCOMPARE(info->describe, QStringLiteral("http://127.0.0.1/新版 说明"));
    QCOMPARE(info->server_code, QStringLiteral("FW-12"));
    // Stays empty although the plugin was added with an introduction; that text arrives with the
    // overviews of the plugin list.
    QVERIFY(info->introduce.isEmpty());
    QVERIFY(info->start_url.isEmpty());
}

void tst_PluginCatalogueRequests::onePluginConversions_data()
{
    QTest::addColumn<QByteArray>("item");
    QTest::addColumn<int>("devType");
    QTest::addColumn<int>("showType");
    QTest::addColumn<bool>("nplogin");
    QTest::addColumn<QString>("describe");

    QTest::newRow("no show_type") << QByteArray("{\"id\":1}") << 0 << 1 << false << QString();
    QTest::newRow("normal") << QByteArray("{\"show_type\":\"normal\"}") << 0 << 0 << false << QString();
    QTest::newRow("other show") << QByteArray("{\"show_type\":\"popup\"}") << 0 << 1 << false << QString();
    QTest::newRow("dev_type text 0") << QByteArray("{\"dev_type\":\"0\"}") << 0 << 1 << false << QString();
    QTest::newRow("dev_type 2") << QByteArray("{\"dev_type\":2,\"nplogin_flag\":3}") << 1 << 1 << true << QString();
    QTest::newRow("describe blank") << QByteArray("{\"describe\":\"Line%201\"}") << 0 << 1 << false
                                    << QStringLiteral("Line 1");
    QTest::newRow("describe chinese") << QByteArray("{\"describe\":\"%E6%96%B0%E7%89%88%E6%9C%AC\"}") << 0 << 1
                                      << false << QStringLiteral("新版本");
}

void tst_PluginCatalogueRequests::onePluginConversions()
{
    QFETCH(QByteArray, item);
    QFETCH(int, devType);
    QFETCH(int, showType);
    QFETCH(bool, nplogin);
    QFETCH(QString, describe);
    Server().On(FakePluginService::OnePluginMethod, OnePluginReply(item));
    // No plugin id is set, because the fixed reply is served whichever id is asked for.
    ZVGetOnePlugin request;

    QVERIFY(request.StartSyncRequest(kTimeOutMs));

    const PluginInfoPtr info = request.GetPluginInfo();
    QCOMPARE(info->dev_type, devType);
    QCOMPARE(info->show_type, showType);
    QCOMPARE(info->nplogin_flag, nplogin);
    QCOMPARE(info->describe, describe);
}

// A code inside the response has its own text with the number at the end. A missing response
// member and an error object share another text with the code in brackets, 602 and 26.
void tst_PluginCatalogueRequests::onePluginFailureKeepsTheRecord_data()
{
    QTest::addColumn<FakeApiReply>("reply");
    QTest::addColumn<QString>("errorMsg");

    QTest::newRow("code 5") << FakeApiReply::Response("plugin_item_getone_response", "{\"code\":5}")
                            << QStringLiteral("获取插件基础信息接口调用失败，错误码5");
    QTest::newRow("no response member") << FakeApiReply::Json("{\"plugin_item\":{\"id\":3}}")
                                        << QStringLiteral("获取插件信息失败，请稍后再试！ (602)");
    QTest::newRow("error object") << FakeApiReply::Error("26", QStringLiteral("下架"))
                                  << QStringLiteral("获取插件信息失败，请稍后再试！ (26)");
}

void tst_PluginCatalogueRequests::onePluginFailureKeepsTheRecord()
{
    QFETCH(FakeApiReply, reply);
    QFETCH(QString, errorMsg);
    ZVGetOnePlugin request;
    request.SetPluginId(12);
    QVERIFY(request.StartSyncRequest(kTimeOutMs));
    // Holds its own reference to the record, so it can be compared and read after the failed run.
    const PluginInfoPtr before = request.GetPluginInfo();
    Server().On(FakePluginService::OnePluginMethod, reply);

    QVERIFY(!request.StartSyncRequest(kTimeOutMs));

    QCOMPARE(request.GetErrorMsg(), errorMsg);
    // Compares pointers, not contents: the request must still hold the very same record, not an
    // equal copy.
    QCOMPARE(request.GetPluginInfo(), before);
    QCOMPARE(before->name, QStringLiteral("订单助手"));
}

void tst_PluginCatalogueRequests::takenRecordsOutliveLaterRunsAndTheRequest()
{
    // Both requests are on the heap so that they can be destroyed before the records are read.
    QScopedPointer<ZVGetOnePlugin> one(new ZVGetOnePlugin);
    one->SetPluginId(12);
    QVERIFY(one->StartSyncRequest(kTimeOutMs));
    const PluginInfoPtr taken = one->GetPluginInfo();
    QScopedPointer<ZVGetCategory> categories(new ZVGetCategory);
    Server().On(FakePluginService::CategoryMethod, CategoryReply("{\"code\":0,\"plugin_categorys\":[{\"id\":4}]}"));
    QVERIFY(categories->StartSyncRequest(kTimeOutMs));
    const PluginCategoryPtr category = categories->GetCategories().first();

    // Each run must build new records. If it wrote into the old ones, a record already handed out
    // would change under its holder.
    QVERIFY(one->StartSyncRequest(kTimeOutMs));
    QVERIFY(categories->StartSyncRequest(kTimeOutMs));

    QVERIFY(one->GetPluginInfo() != taken);
    QVERIFY(categories->GetCategories().first() != category);
    // The shared pointers taken earlier must keep the records alive after the requests that made
    // them are gone.
    one.reset();
    categories.reset();
    QCOMPARE(taken->name, QStringLiteral("订单助手"));
    QCOMPARE(category->id, 4);
}

void tst_PluginCatalogueRequests::timedOutRunIsAFailure()
{
    // The server holds the reply back, so the run can end only through the time limit of 300 ms
    // given below.
    Server().On(FakePluginService::CategoryMethod, FakeApiReply::Transport(FakeHttpResponse::Hold()));
    ZVGetCategory request;
    QSignalSpy finished(&request, &ZVGetCategory::requestFinished);

    QVERIFY(!request.StartSyncRequest(300));

    // The same text and code as for an empty reply, so a caller cannot tell the two apart by the
    // message.
    QCOMPARE(request.GetErrorMsg(), QStringLiteral("获取类别失败，请稍后再试！ (601)"));
    // A run that times out still emits requestFinished, once and with false.
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().first().toBool(), false);
}

void tst_PluginCatalogueRequests::loggedRepliesMaskSecrets()
{
    // Must be created before the requests run, since the check is on what they log.
    Zentrova::test::LogCapture log;
    QVERIFY(log.IsValid());
    ZVGetOnePlugin one;
    one.SetPluginId(12);
    QVERIFY(one.StartSyncRequest(kTimeOutMs));
    // The code 7 makes the check fail while its reply still carries a token, so masking is tested
    // on a failed reply as well as on the successful one before it.
    Server().On(FakePluginService::AuthCheckMethod,
                FakeApiReply::Response("plugin_authorize_get_response",
                                       "{\"code\":7,\"plugin_authorize\":{\"access_token\":\"tok-x&y=1\"}}"));
    ZVAuthCheck check;
    QVERIFY(!check.StartSyncRequest(kTimeOutMs));

    const QByteArray text = log.Text();
    QVERIFY(text.contains("api[zentrova.plugin.authorize.get] request failed!"));
    // The server code is not a secret and must appear. This proves that the reply body was logged,
    // without which the missing secrets would mean nothing.
    QVERIFY(text.contains("FW-12"));
    QVERIFY(!text.contains("sk-secret-12"));
    QVERIFY(!text.contains("tok-x"));
    // The member name stays in the log and only its value is replaced.
    QVERIFY(text.contains("\"app_secret_key\":\"***\""));
}

// Runs the slots under a QCoreApplication, whose event loop the network replies and the signal
// waits depend on.
QTEST_GUILESS_MAIN(tst_PluginCatalogueRequests)
#include "tst_PluginCatalogueRequests.moc"
