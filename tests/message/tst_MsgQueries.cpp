/*
 * Tests the four request classes of the message service: the call they send, how they parse the
 * reply and what they report on failure. A query runs against a fake server, either queued
 * (StartRequest, then a wait for requestFinished) or blocking (StartSyncRequest with a time
 * limit), and the test then reads its public result lists and GetErrorMsg. App key, access token
 * and server are set up once and shared, so recorded calls, stored rows and replaced replies are
 * cleared before every test.
 */
#include "common/utils/HubnestHelp.h"
#include "message/request/MsgAllCategoryQuery.h"
#include "message/request/MsgCategoryQuery.h"
#include "message/request/MsgItemsQuery.h"
#include "message/request/MsgServernoQuery.h"
#include "support/FakeMessageService.h"
#include "support/FakeNetworkEnvironment.h"
#include "support/LogCapture.h"

#include <QSignalSpy>
#include <QtTest>

#include <functional>
#include <memory>

using namespace Zentrova::message;
using Zentrova::test::FakeApiCall;
using Zentrova::test::FakeApiReply;
using Zentrova::test::FakeHttpResponse;
using Zentrova::test::FakeMessageService;
using Zentrova::test::FakeNetworkEnvironment;
using Zentrova::utils::HubnestHelp;

// Needed for the FakeApiReply column that failureTexts fetches from its table.
Q_DECLARE_METATYPE(FakeApiReply)

namespace {

// requestForm expects this token in the call, and logShowsNoTokenOrSignature searches the log for
// it.
const QByteArray kToken = "tok-msg-31";

// One request of each class by name, as the tables below name them.
std::unique_ptr<MsgQueryBase> MakeQuery(const QString &name)
{
    // The two category queries get different types, 2 here and 1 for "client". The parameter texts
    // in requestForm_data repeat these values and the identity qx_order, so both places change
    // together.
    if (name == QLatin1String("all")) {
        auto query = std::make_unique<MsgAllCategoryQuery>();
        query->messageType = 2;
        return query;
    }
    if (name == QLatin1String("client")) {
        auto query = std::make_unique<MsgCategoryQuery>();
        query->messageType = 1;
        return query;
    }
    if (name == QLatin1String("items")) {
        auto query = std::make_unique<MsgItemsQuery>();
        query->categoryIdentity = QStringLiteral("qx_order");
        return query;
    }
    // Any name not matched above ends here; the tables use "serverno" for it.
    return std::make_unique<MsgServernoQuery>();
}

QByteArray MethodOf(const QString &name)
{
    // A throwaway query supplies the method name, so a table needs only the query's short name to
    // replace the matching reply.
    return MakeQuery(name)->GetMethod();
}

// Builds a category whose describe, icon and sort index follow from the arguments, so a test can
// work out the expected values. Message type, items and reminds keep the defaults of the fake
// until the caller changes them.
FakeMessageService::Category Category(int id, const QString &identity, const QString &name, int remindType)
{
    FakeMessageService::Category category;
    category.id = id;
    category.identity = identity;
    category.name = name;
    category.remindType = remindType;
    // Runs against the id: id 3 gives 7, id 1 gives 9. A result sorted by either value would
    // therefore differ in order.
    category.sortIndex = 10 - id;
    category.describe = name + QStringLiteral("说明");
    category.iconUrl = QStringLiteral("http://icons/%1.png").arg(identity);
    return category;
}

} // namespace

class tst_MsgQueries : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void requestForm_data();
    void requestForm();
    void allCategoriesParseInReplyOrder();
    void clientCategoriesCarryRemindType();
    void itemsAndRemindsOfOneCategory();
    void servicenoWithRemindWays();
    void failureTexts_data();
    void failureTexts();
    void nonZeroCodeFails_data();
    void nonZeroCodeFails();
    void newRunDropsOldResults();
    void servicenoFlagsReadAsBooleans_data();
    void servicenoFlagsReadAsBooleans();
    void itemFlagsReadAsIntegers_data();
    void itemFlagsReadAsIntegers();
    void identityIsEscapedInParamText_data();
    void identityIsEscapedInParamText();
    void timedOutBlockingRunFails();
    void logShowsNoTokenOrSignature();

private:
    // Usable only after initTestCase has created the environment.
    Zentrova::test::FakeServiceServer &Server() { return m_env->ServiceServer(); }
    // Runs the request queued and waits for its end; the success it reported.
    bool RunQueued(MsgQueryBase &query);

    // Declared before m_service, which is built on this environment's server. Members are
    // destroyed in reverse order, so the service goes first and the server outlives it.
    QScopedPointer<FakeNetworkEnvironment> m_env;
    QScopedPointer<FakeMessageService> m_service;
};

void tst_MsgQueries::initTestCase()
{
    HubnestHelp *hubnest = HubnestHelp::Instance();
    // The user must exist before the token is set on it two lines below.
    QVERIFY(hubnest->GetCurrentUser());
    hubnest->SetAppKey("key-msg");
    hubnest->GetCurrentUser()->SetAccessToken(kToken);
    m_env.reset(new FakeNetworkEnvironment);
    // The environment has to be running before the fake service is attached to its server.
    QVERIFY(m_env->Start());
    m_service.reset(new FakeMessageService(Server()));
}

void tst_MsgQueries::init()
{
    // With old calls gone, LastCall and Calls speak of the running test alone. Rows and replaced
    // replies are cleared separately, as they are kept apart in the fake.
    Server().ClearCalls();
    m_service->Clear();
    m_service->ClearOverrides();
}

bool tst_MsgQueries::RunQueued(MsgQueryBase &query)
{
    // The spy is connected before the start, so that even an early end of the request is caught.
    QSignalSpy finished(&query, &MsgQueryBase::requestFinished);
    query.StartRequest();
    // No end within 10 seconds also returns false, the same as a reported failure. failureTexts
    // and nonZeroCodeFails go on to compare the error text, which tells the two apart.
    if (!finished.wait(10000))
        return false;
    return finished.first().first().toBool();
}

void tst_MsgQueries::requestForm_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("iniKey");
    QTest::addColumn<QByteArray>("paramJson");

    // The expected text is not strict JSON: the keys have no quotes, and the numeric type 2 is
    // sent as the text "2". It is compared byte for byte, so key order and spacing count too.
    QTest::newRow("all categories") << "all" << QByteArray("zentrova.message.category.query") << "msgurl"
                                    << QByteArray("{message_type:\"2\",platform:\"pc\"}");
    QTest::newRow("client categories") << "client" << QByteArray("zentrova.message.category.client.query")
                                       << "msgurl" << QByteArray("{message_type:\"1\",platform:\"pc\"}");
    QTest::newRow("items") << "items" << QByteArray("zentrova.message.items.query") << "msgurl"
                           << QByteArray("{category_identity:\"qx_order\",platform:\"pc\"}");
    // Service numbers go to another configured address than the message queries and have no
    // parameter text. Their platform travels only as the ordinary parameter checked in
    // requestForm.
    QTest::newRow("service numbers") << "serverno" << QByteArray("zentrova.serverno.infos") << "platformurl"
                                     << QByteArray();
}

void tst_MsgQueries::requestForm()
{
    QFETCH(QString, query);
    QFETCH(QByteArray, method);
    QFETCH(QString, iniKey);
    QFETCH(QByteArray, paramJson);
    std::unique_ptr<MsgQueryBase> request = MakeQuery(query);

    // init has emptied the service, so success here also shows that a reply without entries is not
    // an error.
    QVERIFY(RunQueued(*request));

    const FakeApiCall call = Server().LastCall();
    QCOMPARE(call.Method(), method);
    QCOMPARE(call.path, FakeNetworkEnvironment::PathOf(iniKey));
    QCOMPARE(call.paramJson, paramJson);
    QCOMPARE(call.Param("platform"), QByteArray("pc"));
    QCOMPARE(call.Param("v"), QByteArray("2.0"));
    QCOMPARE(call.Param("access_token"), kToken);
    QVERIFY(call.signatureValid);
}

void tst_MsgQueries::allCategoriesParseInReplyOrder()
{
    // Added with ids 3, 1, 2 and sort indexes 7, 9, 8. Neither sequence is sorted, so the expected
    // order can only be that of the reply.
    m_service->AddCategory(Category(3, QStringLiteral("qx_order"), QStringLiteral("交易消息"), 1));
    m_service->AddCategory(Category(1, QStringLiteral("qx_official"), QStringLiteral("岚港官方"), 0));
    m_service->AddCategory(Category(2, QStringLiteral("plugin_center"), QStringLiteral("插件中心"), 0));
    FakeMessageService::Category other = Category(9, QStringLiteral("other"), QStringLiteral("其他"), 0);
    // A category of type 2 must stay out: four are stored, three are expected.
    other.messageType = 2;
    m_service->AddCategory(other);
    MsgAllCategoryQuery query;
    // The test sets no type and relies on this default, which matches the type of the first three
    // categories.
    QCOMPARE(query.messageType, 1);

    QVERIFY(RunQueued(query));

    QCOMPARE(query.categoryInfos.size(), 3);
    QStringList identities;
    for (const auto &info : query.categoryInfos)
        identities << info->category_identity;
    QCOMPARE(identities, QStringList({"qx_order", "qx_official", "plugin_center"}));
    const _tagMsgCategoryInfo &first = *query.categoryInfos.first();
    QCOMPARE(first.category_name, QStringLiteral("交易消息"));
    QCOMPARE(first.category_describe, QStringLiteral("交易消息说明"));
    QCOMPARE(first.icon_url, QStringLiteral("http://icons/qx_order.png"));
    QCOMPARE(first.platform, QStringLiteral("pc"));
    QCOMPARE(first.id, 3);
    QCOMPARE(first.message_type, 1);
    // Follows from the helper: 10 minus id 3.
    QCOMPARE(first.sortIndex, 7);
    QCOMPARE(first.status, 1);
    // This query leaves items and reminds empty; MsgItemsQuery is the one that fetches them.
    QVERIFY(first.message_items.isEmpty());
    QVERIFY(first.message_reminds.isEmpty());
    QVERIFY(query.GetErrorMsg().isEmpty());
}

void tst_MsgQueries::clientCategoriesCarryRemindType()
{
    m_service->AddCategory(Category(1, QStringLiteral("qx_official"), QStringLiteral("岚港官方"), 0));
    m_service->AddCategory(Category(2, QStringLiteral("qx_order"), QStringLiteral("交易消息"), 1));
    MsgCategoryQuery query;
    query.messageType = 1;

    QVERIFY(RunQueued(query));

    QCOMPARE(query.categoryInfos.size(), 2);
    const _tagMsgClientCategoryInfo *tray = query.categoryInfos.at(1);
    QCOMPARE(tray->id, 2);
    QCOMPARE(tray->category_identity, QStringLiteral("qx_order"));
    QCOMPARE(tray->category_name, QStringLiteral("交易消息"));
    QCOMPARE(tray->sortIndex, 8);
    QCOMPARE(tray->remind_type, 1);
    // The two categories have different remind types, so a constant or shifted value would fail
    // one of the checks.
    QCOMPARE(query.categoryInfos.at(0)->remind_type, 0);
    // This query hands out plain pointers, and the caller has to free them.
    qDeleteAll(query.categoryInfos);
}

void tst_MsgQueries::itemsAndRemindsOfOneCategory()
{
    FakeMessageService::Category order = Category(2, QStringLiteral("qx_order"), QStringLiteral("交易消息"), 1);
    FakeMessageService::Item item;
    item.id = 21;
    item.identity = QStringLiteral("order_new");
    item.name = QStringLiteral("新订单");
    item.describe = QStringLiteral("有新订单时");
    item.introduce = QStringLiteral("介绍");
    item.isCheck = true;
    item.isRequired = true;
    item.sortIndex = 4;
    // The item is stored as a copy, so the same variable can be changed for the second entry. That
    // one keeps name, texts and sort index and differs in id, identity and flags.
    order.items << item;
    item.id = 22;
    item.identity = QStringLiteral("order_cancel");
    item.isCheck = false;
    item.isRequired = false;
    item.isDefault = true;
    order.items << item;
    // The values are id, name, checked and status. They differ between the two entries so that
    // swapped fields show.
    order.reminds << FakeMessageService::Remind{0, QStringLiteral("气泡"), false, 3}
                  << FakeMessageService::Remind{1, QStringLiteral("托盘"), true, 1};
    m_service->AddCategory(order);
    MsgItemsQuery query;
    query.categoryIdentity = QStringLiteral("qx_order");

    QVERIFY(query.StartSyncRequest(10000));

    QCOMPARE(query.itemInfos.size(), 2);
    const _tagMsgItemInfo &first = *query.itemInfos.first();
    // The item set up above names no category; the result must still carry the one that was asked
    // for.
    QCOMPARE(first.categoryIdentity, QStringLiteral("qx_order"));
    QCOMPARE(first.id, 21);
    QCOMPARE(first.messageIdentity, QStringLiteral("order_new"));
    QCOMPARE(first.messageName, QStringLiteral("新订单"));
    QCOMPARE(first.messageDescribe, QStringLiteral("有新订单时"));
    QCOMPARE(first.introduce, QStringLiteral("介绍"));
    QCOMPARE(first.sortIndex, 4);
    QCOMPARE(first.status, 1);
    // The first item has two flags on and the third off, the second item exactly the reverse, so a
    // flag read from the wrong key is noticed.
    QVERIFY(first.isCheck && first.isRequired && !first.isDefault);
    const _tagMsgItemInfo &second = *query.itemInfos.at(1);
    QVERIFY(!second.isCheck && !second.isRequired && second.isDefault);
    QCOMPARE(query.remindInfos.size(), 2);
    QCOMPARE(query.remindInfos.at(0)->remindName, QStringLiteral("气泡"));
    QCOMPARE(query.remindInfos.at(0)->status, 3);
    QVERIFY(!query.remindInfos.at(0)->checked);
    QCOMPARE(query.remindInfos.at(1)->id, 1);
    QVERIFY(query.remindInfos.at(1)->checked);
}

void tst_MsgQueries::servicenoWithRemindWays()
{
    FakeMessageService::ServiceNo serviceNo;
    serviceNo.id = 501;
    serviceNo.name = QStringLiteral("物流助手");
    serviceNo.checked = true;
    serviceNo.isDefault = true;
    serviceNo.operable = false;
    serviceNo.logo = QStringLiteral("http://logo/501.png");
    serviceNo.descr = QStringLiteral("物流提醒");
    serviceNo.contact = QStringLiteral("王");
    serviceNo.phone = QStringLiteral("010-1");
    serviceNo.status = 2;
    // The 7 does not reach the parsed result, where the status is 0.
    serviceNo.reminds << FakeMessageService::Remind{1, QStringLiteral("托盘"), true, 7};
    m_service->AddServiceNo(serviceNo);
    // The second entry reuses the first and changes only id, checked and reminds, so its checked
    // flag must be read from its own row.
    serviceNo.id = 502;
    serviceNo.checked = false;
    serviceNo.reminds.clear();
    m_service->AddServiceNo(serviceNo);
    MsgServernoQuery query;

    QVERIFY(RunQueued(query));

    QCOMPARE(query.servernoInfos.size(), 2);
    const _tagMsgServernoInfo &first = *query.servernoInfos.first();
    QCOMPARE(first.servicenoId, 501);
    QCOMPARE(first.servicenoName, QStringLiteral("物流助手"));
    QVERIFY(first.checked && first.isDefault && !first.operable);
    QCOMPARE(first.logo, QStringLiteral("http://logo/501.png"));
    QCOMPARE(first.descr, QStringLiteral("物流提醒"));
    QCOMPARE(first.contact, QStringLiteral("王"));
    QCOMPARE(first.phone, QStringLiteral("010-1"));
    QCOMPARE(first.status, 2);
    QCOMPARE(first.remindTypes.size(), 1);
    QVERIFY(first.remindTypes.first()->checked);
    QCOMPARE(first.remindTypes.first()->remindName, QStringLiteral("托盘"));
    // Remind ways of a service number carry no status.
    QCOMPARE(first.remindTypes.first()->status, 0);
    QVERIFY(!query.servernoInfos.at(1)->checked);
}

void tst_MsgQueries::failureTexts_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<FakeApiReply>("reply");
    QTest::addColumn<QString>("errorMsg");

    // %1 takes the error code. The three message queries share one text, and service numbers have
    // their own.
    const QString category = QStringLiteral("获取消息类别失败，请稍后再试！ (%1)");
    const QString serverno = QStringLiteral("获取服务号类别失败，请稍后再试！ (%1)");
    // A dropped connection gives -1, and an error object passes on its own code, here 27. A body
    // that is empty or not JSON gives 601, and JSON without the expected response object gives
    // 602.
    const FakeApiReply dropped = FakeApiReply::Transport(FakeHttpResponse::Drop());
    const FakeApiReply error = FakeApiReply::Error("27", QStringLiteral("无权限"));
    const FakeApiReply noJson = FakeApiReply::Raw("<html>busy</html>");
    // Five failures for each of three queries make 15 rows; the service number rows below add five
    // more.
    for (const QString &name : {QStringLiteral("all"), QStringLiteral("client"), QStringLiteral("items")}) {
        const QByteArray row = name.toLatin1();
        QTest::newRow((row + " http failure").constData()) << name << dropped << category.arg(-1);
        QTest::newRow((row + " error object").constData()) << name << error << category.arg(27);
        QTest::newRow((row + " empty").constData()) << name << FakeApiReply::Empty() << category.arg(601);
        QTest::newRow((row + " no json").constData()) << name << noJson << category.arg(601);
        QTest::newRow((row + " no response object").constData()) << name << FakeApiReply::Json("{\"code\":0}")
                                                   << category.arg(602);
    }
    QTest::newRow("serverno http failure") << "serverno" << dropped << serverno.arg(-1);
    QTest::newRow("serverno error object") << "serverno" << error << serverno.arg(27);
    QTest::newRow("serverno empty") << "serverno" << FakeApiReply::Empty() << serverno.arg(601);
    QTest::newRow("serverno no json") << "serverno" << noJson << serverno.arg(601);
    // This reply is built under a different name from that of the service number method, so the
    // query does not find its own response object and reports 602, as if there were none.
    QTest::newRow("serverno no response object")
        << "serverno" << FakeMessageService::Reply("message_category_get_response", "{\"code\":0}")
        << serverno.arg(602);
}

void tst_MsgQueries::failureTexts()
{
    QFETCH(QString, query);
    QFETCH(FakeApiReply, reply);
    QFETCH(QString, errorMsg);
    // The replacement is keyed by method name and must be in place before the request runs.
    m_service->Override(MethodOf(query), reply);
    std::unique_ptr<MsgQueryBase> request = MakeQuery(query);

    QVERIFY(!RunQueued(*request));

    QCOMPARE(request->GetErrorMsg(), errorMsg);
}

void tst_MsgQueries::nonZeroCodeFails_data()
{
    QTest::addColumn<QString>("query");
    QTest::newRow("all") << "all";
    QTest::newRow("client") << "client";
    QTest::newRow("items") << "items";
    QTest::newRow("serverno") << "serverno";
}

void tst_MsgQueries::nonZeroCodeFails()
{
    QFETCH(QString, query);
    // The capture has to be open before the request fails, since the log line is checked at the
    // end.
    Zentrova::test::LogCapture log;
    QVERIFY(log.IsValid());
    const QByteArray method = MethodOf(query);
    m_service->Override(method, FakeMessageService::CodeReply(method, 5));
    std::unique_ptr<MsgQueryBase> request = MakeQuery(query);

    QVERIFY(!RunQueued(*request));

    // A well-formed reply with a non-zero code has a text of its own, the same for all four
    // queries, service numbers included. It differs from the texts in failureTexts.
    QCOMPARE(request->GetErrorMsg(), QStringLiteral("获取消息分类接口调用失败，错误码5"));
    // The log line names the method, so a failure can be traced to its request.
    QVERIFY(log.Text().contains("api[" + method + "] request failed! json:"));
}

void tst_MsgQueries::newRunDropsOldResults()
{
    m_service->AddCategory(Category(1, QStringLiteral("qx_official"), QStringLiteral("岚港官方"), 0));
    MsgAllCategoryQuery query;
    QVERIFY(RunQueued(query));
    QCOMPARE(query.categoryInfos.size(), 1);

    // The same query object runs again and fails. The entry from the first run must be gone, or a
    // caller would take old data for the new result.
    m_service->Override(FakeMessageService::AllCategoryMethod, FakeApiReply::Empty());
    QVERIFY(!RunQueued(query));
    QVERIFY(query.categoryInfos.isEmpty());

    m_service->ClearOverrides();
    // The third run succeeds with nothing stored: the list stays empty, and the error text of the
    // second run must be cleared.
    m_service->Clear();
    QVERIFY(RunQueued(query));
    QVERIFY(query.categoryInfos.isEmpty());
    QVERIFY(query.GetErrorMsg().isEmpty());
}

void tst_MsgQueries::servicenoFlagsReadAsBooleans_data()
{
    // The value is pasted into the JSON as it stands, so text cases bring their own quotes.
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("checked");
    QTest::newRow("true") << QByteArray("true") << true;
    QTest::newRow("false") << QByteArray("false") << false;
    // Text counts as true unless it is empty, "0" or "false", and a number is true unless it is 0.
    // These are the rules of QVariant::toBool.
    QTest::newRow("text true") << QByteArray("\"true\"") << true;
    QTest::newRow("text false") << QByteArray("\"false\"") << false;
    QTest::newRow("text 0") << QByteArray("\"0\"") << false;
    QTest::newRow("empty text") << QByteArray("\"\"") << false;
    QTest::newRow("2") << QByteArray("2") << true;
    QTest::newRow("0") << QByteArray("0") << false;
}

void tst_MsgQueries::servicenoFlagsReadAsBooleans()
{
    QFETCH(QByteArray, value);
    QFETCH(bool, checked);
    // One value fills all three flags, so a single expected column covers them. For the row "2"
    // the reply holds "checked":2, and the flag must read true.
    m_service->Override(FakeMessageService::ServernoMethod,
                        FakeMessageService::Reply(FakeMessageService::ServernoMethod,
                                                  "{\"code\":0,\"serviceno_info_list\":[{\"servicenoId\":7,"
                                                  "\"checked\":" + value + ",\"default\":" + value
                                                      + ",\"operable\":" + value + "}]}"));
    MsgServernoQuery query;

    QVERIFY(RunQueued(query));

    QCOMPARE(query.servernoInfos.size(), 1);
    QCOMPARE(query.servernoInfos.first()->checked, checked);
    QCOMPARE(query.servernoInfos.first()->isDefault, checked);
    QCOMPARE(query.servernoInfos.first()->operable, checked);
}

void tst_MsgQueries::itemFlagsReadAsIntegers_data()
{
    // Item flags go through an integer, unlike those of service numbers. The text "true" is no
    // number and reads as off, while the text "1" and the JSON value true read as on.
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("on");
    QTest::newRow("1") << QByteArray("1") << true;
    QTest::newRow("true") << QByteArray("true") << true;
    QTest::newRow("0") << QByteArray("0") << false;
    QTest::newRow("text true") << QByteArray("\"true\"") << false;
    QTest::newRow("text 1") << QByteArray("\"1\"") << true;
}

void tst_MsgQueries::itemFlagsReadAsIntegers()
{
    QFETCH(QByteArray, value);
    QFETCH(bool, on);
    // The value goes into the three item flags and into the checked flag of a remind, which
    // follows the same integer rule here.
    m_service->Override(FakeMessageService::ItemsMethod,
                        FakeMessageService::Reply(FakeMessageService::ItemsMethod,
                                                  "{\"code\":0,\"message_items\":[{\"id\":1,\"isCheck\":" + value
                                                      + ",\"isDefault\":" + value + ",\"isRequired\":" + value
                                                      + "}],\"message_reminds\":[{\"id\":0,\"checked\":" + value
                                                      + "}]}"));
    MsgItemsQuery query;

    QVERIFY(query.StartSyncRequest(10000));

    QCOMPARE(query.itemInfos.size(), 1);
    QCOMPARE(query.itemInfos.first()->isCheck, on);
    QCOMPARE(query.itemInfos.first()->isDefault, on);
    QCOMPARE(query.itemInfos.first()->isRequired, on);
    QCOMPARE(query.remindInfos.first()->checked, on);
}

void tst_MsgQueries::identityIsEscapedInParamText_data()
{
    QTest::addColumn<QString>("identity");
    QTest::addColumn<QByteArray>("paramJson");
    // Quote and backslash each gain a backslash: the identity a"b is sent as a\"b. The C++
    // literals show more backslashes because they are escaped once again. Chinese text is sent as
    // plain UTF-8.
    QTest::newRow("double quote") << QStringLiteral("a\"b") << QByteArray("{category_identity:\"a\\\"b\",platform:\"pc\"}");
    QTest::newRow("backslash") << QStringLiteral("a\\b") << QByteArray("{category_identity:\"a\\\\b\",platform:\"pc\"}");
    QTest::newRow("chinese") << QStringLiteral("订单") << QStringLiteral("{category_identity:\"订单\",platform:\"pc\"}").toUtf8();
}

void tst_MsgQueries::identityIsEscapedInParamText()
{
    QFETCH(QString, identity);
    QFETCH(QByteArray, paramJson);
    MsgItemsQuery query;
    query.categoryIdentity = identity;

    QVERIFY(query.StartSyncRequest(10000));

    const FakeApiCall call = Server().LastCall();
    QCOMPARE(call.paramJson, paramJson);
    // Reading the value back from the sent text must return the original identity, so the escaping
    // loses nothing. The platform that follows it shows that the quote did not end the text early.
    QCOMPARE(FakeMessageService::ParamValue(call, QStringLiteral("category_identity")), identity);
    QCOMPARE(FakeMessageService::ParamValue(call, QStringLiteral("platform")), QStringLiteral("pc"));
}

void tst_MsgQueries::timedOutBlockingRunFails()
{
    FakeMessageService::Category order = Category(2, QStringLiteral("qx_order"), QStringLiteral("交易消息"), 1);
    // A stored item makes the empty list below meaningful: there was something to deliver, but not
    // in time.
    order.items << FakeMessageService::Item();
    m_service->AddCategory(order);
    // The reply takes 3000 ms against a limit of 200 ms, which leaves a wide margin on a slow
    // machine.
    m_service->SetItemsDelay(QStringLiteral("qx_order"), 3000);
    MsgItemsQuery query;
    query.categoryIdentity = QStringLiteral("qx_order");
    QSignalSpy finished(&query, &MsgQueryBase::requestFinished);

    QVERIFY(!query.StartSyncRequest(200));

    QVERIFY(query.itemInfos.isEmpty());
    // Only the presence of a text is checked, not its wording.
    QVERIFY(!query.GetErrorMsg().isEmpty());
    // A blocking run also emits requestFinished, exactly once and with false on a timeout, so
    // listeners learn of the end as well.
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().first().toBool(), false);
}

void tst_MsgQueries::logShowsNoTokenOrSignature()
{
    Zentrova::test::LogCapture log;
    QVERIFY(log.IsValid());
    // One blocking and one queued run, so the log of both ways is searched.
    MsgItemsQuery items;
    items.categoryIdentity = QStringLiteral("qx_order");
    QVERIFY(items.StartSyncRequest(10000));
    MsgServernoQuery serverno;
    QVERIFY(RunQueued(serverno));

    const QByteArray text = log.Text();
    // Shows that the request was logged at all; on an empty log the checks below would pass
    // without meaning anything.
    QVERIFY(text.contains("zentrova.serverno.infos"));
    QVERIFY(!text.contains(kToken));
    // The signature belongs to the single call, so it is taken from the recorded calls and not
    // from a constant like the token.
    for (const FakeApiCall &call : Server().Calls())
        QVERIFY(!text.contains(call.Param("sign")));
}

QTEST_GUILESS_MAIN(tst_MsgQueries)

#include "tst_MsgQueries.moc"
