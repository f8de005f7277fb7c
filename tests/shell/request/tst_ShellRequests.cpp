/*
 * Drives five request classes against a fake service server and checks both directions: what each
 * one sends, and what it makes of the reply. A test registers a canned reply under the service
 * method's name, starts the request, waits for its signal or its synchronous result, and then
 * reads the recorded call back through LastCall(). The identity stored in the HubnestHelp
 * singleton by initTestCase() is shared by the whole run, so expected values such as uuid-9 and
 * 4711 refer back to it. Failure tests also check that data from a rejected reply does not reach
 * the request's result.
 */
#include "common/utils/HubnestHelp.h"
#include "shell/request/PublicNotificationGet.h"
#include "shell/request/ZVCheckListGet.h"
#include "common/network/request/ZVGetPassportToken.h"
#include "shell/request/ZVGetShopInfo.h"
#include "shell/request/ZekServerTimeGet.h"
#include "support/FakeNetworkEnvironment.h"

#include <QSignalSpy>
#include <QtTest>

using namespace Zentrova::network::request;
using Zentrova::test::FakeApiCall;
using Zentrova::test::FakeApiReply;
using Zentrova::test::FakeNetworkEnvironment;
using Zentrova::utils::HubnestHelp;

// QTest data tables store their columns through the meta type system, so this is needed before
// FakeApiReply can be a column and be read back with QFETCH.
Q_DECLARE_METATYPE(FakeApiReply)

namespace {

// The method names under which Server().On() registers replies; a request that calls a different
// method would not meet the reply its test prepared.
const QByteArray kShopInfo = "zentrova.shop.info.saf.get";
const QByteArray kCheckList = "zentrova.client.checklist";
const QByteArray kServerTime = "zentrova.server.time";
const QByteArray kNotification = "zentrova.publicnotification.get";
const QByteArray kPassport = "zentrova.nptoken.get";

// Wraps members, a complete JSON object with its braces, in the response object the shop request
// looks for: the method name followed by _response.
FakeApiReply ShopReply(const QByteArray &members)
{
    return FakeApiReply::Response("zentrova.shop.info.saf.get_response", members);
}

// The wrapper name cannot be derived from the method name here: the method is
// zentrova.client.checklist, the response zentrova.handle.result.response. checkListFailure_data()
// sends the derived name to show that it is refused.
FakeApiReply CheckListReply(const QByteArray &members)
{
    return FakeApiReply::Response("zentrova.handle.result.response", members);
}

// Sets just key and group, which is enough for an entry whose survival or removal is then checked.
ShopInfoItem Item(const QString &key, const QString &group)
{
    ShopInfoItem item;
    item.key = key;
    item.group = group;
    return item;
}

// Keeps the list order, so one comparison against a QStringList checks which items are present and
// how they are ordered.
QStringList KeysOf(const QList<ShopInfoItem> &items)
{
    QStringList keys;
    for (const ShopInfoItem &item : items)
        keys.append(item.key);
    return keys;
}

} // namespace

// QtTest runs initTestCase() once and init() before each test function and each data row. A slot
// ending in _data fills the table for the slot of the same name without that ending.
class tst_ShellRequests : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void shopFiguresFillOneRecordPerElement();
    void shopFiguresWithoutListAreEmptied();
    void shopFiguresFailureKeepsFigures_data();
    void shopFiguresFailureKeepsFigures();
    void checkListReportsHandleResult_data();
    void checkListReportsHandleResult();
    void checkListFailure_data();
    void checkListFailure();
    void serverTime_data();
    void serverTime();
    void notificationBodyIsHandedOn();
    void notificationHttpErrorIsReported();
    void passportToken_data();
    void passportToken();

private:
    // Dereferences m_env, so it may be used only after initTestCase() has created the environment.
    Zentrova::test::FakeServiceServer &Server() { return m_env->ServiceServer(); }

    // Created in initTestCase() rather than with the test object, so that the identity is in place
    // before the environment starts.
    QScopedPointer<FakeNetworkEnvironment> m_env;
};

void tst_ShellRequests::initTestCase()
{
    HubnestHelp *hubnest = HubnestHelp::Instance();
    // A failed QVERIFY leaves the function, which keeps the dereferences of the current user below
    // from running on null.
    QVERIFY(hubnest->GetCurrentUser());
    hubnest->SetUUID(QStringLiteral("uuid-9"));
    hubnest->SetAppKey("key-9");
    hubnest->GetCurrentUser()->SetAccessToken("tok-9");
    // Comes back as the text 4711 in the parameters of the notification request.
    hubnest->GetCurrentUser()->SetVenderId(4711);
    m_env.reset(new FakeNetworkEnvironment);
    QVERIFY(m_env->Start());
}

void tst_ShellRequests::init()
{
    // Without this, LastCall() could return a call recorded by an earlier test or row when the
    // current request sent nothing.
    Server().ClearCalls();
}

// Five elements spread over three named groups and one without a group check the grouping, the
// order within a group and the handling of absent members.
void tst_ShellRequests::shopFiguresFillOneRecordPerElement()
{
    // k1 has all members, k2 to k4 just key and group, and k5 has no group at all.
    Server().On(kShopInfo, ShopReply("{\"code\":0,\"shop_info\":["
                                     "{\"key\":\"k1\",\"name\":\"访客\",\"value\":\"12\",\"group\":\"b\",\"desc\":\"d1\"},"
                                     "{\"key\":\"k2\",\"group\":\"a\"},"
                                     "{\"key\":\"k3\",\"group\":\"b\"},"
                                     "{\"key\":\"k4\",\"group\":\"c\"},"
                                     "{\"key\":\"k5\"}]}"));
    ZVGetShopInfo request;
    request.requestDate = QDate(2024, 1, 2);
    // The spy has to be connected before the request starts, or an early signal would be missed
    // and the wait below would time out.
    QSignalSpy finished(&request, &ZVGetShopInfo::finished);

    request.StartRequest();

    QVERIFY(finished.wait());
    const FakeApiCall call = Server().LastCall();
    QCOMPARE(call.path, FakeNetworkEnvironment::PathOf(QStringLiteral("shopinfourl")));
    // The date is sent as year, month and day without separators and with leading zeros: 2 January
    // 2024 becomes 20240102.
    QCOMPARE(call.paramJson, QByteArray("{\"date\":\"20240102\"}"));
    QCOMPARE(call.Param("platform"), QByteArray("pc"));
    QVERIFY(call.signatureValid);
    // The element without a group is filed under the empty string, which comes first in the
    // ascending key order expected here.
    QCOMPARE(request.shopInfo.keys(), QStringList({"", "a", "b", "c"}));
    // k1 and k3 share group b although k2 stands between them in the reply; their relative order
    // is kept.
    QCOMPARE(KeysOf(request.shopInfo.value(QStringLiteral("b"))), QStringList({"k1", "k3"}));
    QCOMPARE(KeysOf(request.shopInfo.value(QString())), QStringList({"k5"}));
    const ShopInfoItem first = request.shopInfo.value(QStringLiteral("b")).first();
    QCOMPARE(first.name, QStringLiteral("访客"));
    QCOMPARE(first.value, QStringLiteral("12"));
    QCOMPARE(first.group, QStringLiteral("b"));
    QCOMPARE(first.desc, QStringLiteral("d1"));
    // A member missing from the reply leaves its field empty; k2 has no name.
    QCOMPARE(request.shopInfo.value(QStringLiteral("a")).first().name, QString());
}

// Code 0 without shop_info is a success with nothing in it, so the old figures must go, whereas
// the failures in the next test must leave them alone.
void tst_ShellRequests::shopFiguresWithoutListAreEmptied()
{
    Server().On(kShopInfo, ShopReply("{\"code\":0}"));
    ZVGetShopInfo request;
    // Seeded so that an empty map afterwards proves the request cleared it, and not that it was
    // empty all along.
    request.shopInfo[QStringLiteral("old")].append(Item(QStringLiteral("k"), QStringLiteral("old")));
    QSignalSpy finished(&request, &ZVGetShopInfo::finished);

    request.StartRequest();

    QVERIFY(finished.wait());
    QVERIFY(request.shopInfo.isEmpty());
}

void tst_ShellRequests::shopFiguresFailureKeepsFigures_data()
{
    QTest::addColumn<FakeApiReply>("reply");
    QTest::addColumn<QString>("errorMsg");

    // The code from the reply ends the message, 3 here; the empty list that comes with it must not
    // replace the old figures.
    QTest::newRow("code 3") << ShopReply("{\"code\":3,\"shop_info\":[]}")
                            << QStringLiteral("店铺信息接口调用失败，错误码3");
    // The members stand at the top level without the wrapper object, so even code 0 is reported as
    // error 602.
    QTest::newRow("no response object") << FakeApiReply::Json("{\"code\":0}")
                                        << QStringLiteral("店铺信息接口调用失败，错误码602");
    // For an error object its own text becomes the message unchanged, and code 25 does not appear
    // in it.
    QTest::newRow("error object") << FakeApiReply::Error("25", QStringLiteral("无权限")) << QStringLiteral("无权限");
}

void tst_ShellRequests::shopFiguresFailureKeepsFigures()
{
    QFETCH(FakeApiReply, reply);
    QFETCH(QString, errorMsg);
    Server().On(kShopInfo, reply);
    ZVGetShopInfo request;
    request.shopInfo[QStringLiteral("old")].append(Item(QStringLiteral("k"), QStringLiteral("old")));
    QSignalSpy finished(&request, &ZVGetShopInfo::finished);

    request.StartRequest();

    // A failure sends no finished signal to wait for, so the error message is polled until it
    // matches.
    QTRY_COMPARE(request.GetErrorMsg(), errorMsg);
    // Keeps the event loop running a little longer, so that a finished signal arriving after the
    // error would still be counted below.
    QTest::qWait(50);
    QCOMPARE(finished.count(), 0);
    QCOMPARE(request.shopInfo.keys(), QStringList({"old"}));
}

void tst_ShellRequests::checkListReportsHandleResult_data()
{
    QTest::addColumn<QByteArray>("members");
    QTest::addColumn<bool>("handleResult");

    QTest::newRow("on the list") << QByteArray("{\"code\":0,\"handleResult\":true}") << true;
    QTest::newRow("not on the list") << QByteArray("{\"code\":0,\"handleResult\":false}") << false;
    // A response object with neither code nor handleResult counts as success, with the flag false.
    QTest::newRow("no flag") << QByteArray("{}") << false;
}

void tst_ShellRequests::checkListReportsHandleResult()
{
    QFETCH(QByteArray, members);
    QFETCH(bool, handleResult);
    Server().On(kCheckList, CheckListReply(members));
    ZVCheckListGet request;
    // Starts from the opposite of the expected value, so a match afterwards shows that the request
    // wrote the flag; in the row without a flag it goes from true to false.
    request.handleResult = !handleResult;
    QSignalSpy finished(&request, &ZVCheckListGet::requestFinished);

    request.StartRequest();

    QVERIFY(finished.wait());
    // The signal's argument tells whether the request succeeded, not what the flag is: it is true
    // for all three rows, including those where handleResult is false.
    QCOMPARE(finished.first().first().toBool(), true);
    QCOMPARE(request.handleResult, handleResult);
    const FakeApiCall call = Server().LastCall();
    QCOMPARE(call.path, FakeNetworkEnvironment::PathOf(QStringLiteral("msgurl")));
    // Compared byte for byte, including the key without quotes; uuid-9 is the UUID set in
    // initTestCase().
    QCOMPARE(call.paramJson, QByteArray("{assistId:\"uuid-9\"}"));
}

void tst_ShellRequests::checkListFailure_data()
{
    QTest::addColumn<FakeApiReply>("reply");
    QTest::addColumn<QString>("errorMsg");

    // This row and the next carry handleResult true, so the flag staying false shows that nothing
    // is taken over from a failed reply.
    QTest::newRow("code 5") << CheckListReply("{\"code\":5,\"handleResult\":true}")
                            << QStringLiteral("向ISV发送消息的白名单接口调用失败，错误码5");
    // Named after the method, which is not the name this response has.
    QTest::newRow("no response object") << FakeApiReply::Response("zentrova.client.checklist_response",
                                                                  "{\"code\":0,\"handleResult\":true}")
                                        << QStringLiteral("向ISV发送消息的白名单接口调用失败，错误码602");
    // An empty reply has a message of its own, without an error code.
    QTest::newRow("empty") << FakeApiReply::Empty() << QStringLiteral("返回信息为空");
}

void tst_ShellRequests::checkListFailure()
{
    QFETCH(FakeApiReply, reply);
    QFETCH(QString, errorMsg);
    Server().On(kCheckList, reply);
    ZVCheckListGet request;
    QSignalSpy finished(&request, &ZVCheckListGet::requestFinished);

    request.StartRequest();

    QTRY_COMPARE(request.GetErrorMsg(), errorMsg);
    QTest::qWait(50);
    QCOMPARE(finished.count(), 0);
    // The test does not set the flag itself, so this also relies on a new request starting with
    // false.
    QCOMPARE(request.handleResult, false);
}

// Separates two outcomes: a delivered body is kept as text even when it is no valid time, while a
// failed or late transfer leaves the text empty. A valid time needs two-digit fields, a real month
// and nothing after the seconds.
void tst_ShellRequests::serverTime_data()
{
    QTest::addColumn<FakeApiReply>("reply");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("text");

    QTest::newRow("valid") << FakeApiReply::Raw("2014-05-06 07:08:09") << true << QStringLiteral("2014-05-06 07:08:09");
    QTest::newRow("one-digit hour") << FakeApiReply::Raw("2014-05-06 7:08:09") << false
                                    << QStringLiteral("2014-05-06 7:08:09");
    QTest::newRow("month 13") << FakeApiReply::Raw("2014-13-01 00:00:00") << false
                              << QStringLiteral("2014-13-01 00:00:00");
    QTest::newRow("no time") << FakeApiReply::Raw("2014-05-06") << false << QStringLiteral("2014-05-06");
    // The line feed alone makes the time invalid, yet it stays in the text: the body is not
    // trimmed.
    QTest::newRow("line feed after") << FakeApiReply::Raw("2014-05-06 07:08:09\n") << false
                                     << QStringLiteral("2014-05-06 07:08:09\n");
    QTest::newRow("empty") << FakeApiReply::Empty() << false << QString();
    // The body would be a valid time, but with status 500 it is not even kept as text.
    QTest::newRow("status 500") << FakeApiReply::Raw("2014-05-06 07:08:09", 500) << false << QString();
    // The delay of 2000 is longer than the limit of 500 that serverTime() passes to
    // StartSyncRequest(), so the request gives up first.
    QTest::newRow("too slow") << FakeApiReply::Raw("2014-05-06 07:08:09").Delay(2000) << false << QString();
}

void tst_ShellRequests::serverTime()
{
    QFETCH(FakeApiReply, reply);
    QFETCH(bool, valid);
    QFETCH(QString, text);
    Server().On(kServerTime, reply);
    ZekServerTimeGet request;
    QSignalSpy finished(&request, &ZekServerTimeGet::requestFinished);

    QCOMPARE(request.StartSyncRequest(500), valid);

    // The call is synchronous, so the signal has already been sent when it returns and no wait is
    // needed. It comes exactly once in each row, also after a timeout.
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().first().toBool(), valid);
    QCOMPARE(request.GetServerTime(), text);
    const FakeApiCall call = Server().LastCall();
    QCOMPARE(call.path, FakeNetworkEnvironment::PathOf(QStringLiteral("timeserverurl")));
    QCOMPARE(call.Param("v"), QByteArray("1.0"));
    // Presence is checked apart from the value, because the empty value expected next would not by
    // itself show that the parameter was sent.
    QVERIFY(call.keys.contains("zeltro_param_json"));
    QCOMPARE(call.paramJson, QByteArray());
}

void tst_ShellRequests::notificationBodyIsHandedOn()
{
    const QByteArray body = "{\"notices\":[{\"title\":\"公告\"}]}";
    Server().On(kNotification, FakeApiReply::Json(body));
    PublicNotificationGet request;
    // Differs from tok-9 and key-9 in HubnestHelp, so the checks below show that the values passed
    // here are the ones sent.
    request.SetAccessTokenAndAppKey("tok-n", "key-n");
    QSignalSpy finished(&request, &PublicNotificationGet::downloadNotificationFinished);

    request.StartRequest();

    QVERIFY(finished.wait());
    // The signal carries the body as raw bytes; the request does not rewrite the JSON.
    QCOMPARE(finished.first().first().toByteArray(), body);
    const FakeApiCall call = Server().LastCall();
    QCOMPARE(call.path, FakeNetworkEnvironment::PathOf(QStringLiteral("notificationurl")));
    QVERIFY(call.signatureValid);
    // Unlike the shop request, which sends platform with the value pc, this one must leave the
    // parameter out.
    QVERIFY(!call.params.contains("platform"));
    QCOMPARE(call.Param("v"), QByteArray("1.0"));
    QCOMPARE(call.Param("access_token"), QByteArray("tok-n"));
    QCOMPARE(call.Param("app_key"), QByteArray("key-n"));
    const QVariantMap params = call.ParamJsonObject();
    QCOMPARE(params.value(QStringLiteral("vender_id")), QVariant(QStringLiteral("4711")));
    QCOMPARE(params.value(QStringLiteral("event_type")), QVariant(QStringLiteral("1")));
    QCOMPARE(params.value(QStringLiteral("assistant_id")), QVariant(QStringLiteral("uuid-9")));
    // Read from HubnestHelp at run time, so the test does not have to change with the program
    // version.
    QCOMPARE(params.value(QStringLiteral("assistant_version")), QVariant(HubnestHelp::Instance()->GetZentrovaVersion()));
}

void tst_ShellRequests::notificationHttpErrorIsReported()
{
    Server().On(kNotification, FakeApiReply::Raw("oops", 500));
    PublicNotificationGet request;
    QSignalSpy finished(&request, &PublicNotificationGet::downloadNotificationFinished);

    request.StartRequest();

    // The HTTP status goes into the message, the body oops does not.
    QTRY_COMPARE(request.GetErrorMsg(), QStringLiteral("下载通知未知异常，Http State = 500 。"));
    QCOMPARE(finished.count(), 0);
}

// Two message forms occur: a non-zero code inside the response object is named in the interface
// message, while the other failures give the general login text with a code in brackets.
void tst_ShellRequests::passportToken_data()
{
    QTest::addColumn<FakeApiReply>("reply");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QByteArray>("token");
    QTest::addColumn<QString>("errorMsg");

    const QByteArray response = "zentrova.nptoken.get_response";
    QTest::newRow("token") << FakeApiReply::Response(response, "{\"code\":0,\"nptoken\":\"np-1\"}") << true
                           << QByteArray("np-1") << QString();
    // Only code 25 is shown; the error object's own text is dropped, in contrast to the shop
    // request, which shows that text.
    QTest::newRow("error object") << FakeApiReply::Error("25", QStringLiteral("过期")) << false << QByteArray()
                                  << QStringLiteral("免登失败，请稍后再试！ (25)");
    QTest::newRow("empty") << FakeApiReply::Empty() << false << QByteArray()
                           << QStringLiteral("免登失败，请稍后再试！ (601)");
    // A body that is not JSON gives the same 601 as an empty one.
    QTest::newRow("not json") << FakeApiReply::Raw("<html/>") << false << QByteArray()
                              << QStringLiteral("免登失败，请稍后再试！ (601)");
    // The reply does contain a token, but with code 9 it must not be handed out, so GetToken() is
    // expected to be empty.
    QTest::newRow("code 9") << FakeApiReply::Response(response, "{\"code\":9,\"nptoken\":\"np-1\"}") << false
                            << QByteArray() << QStringLiteral("免登接口调用失败，错误码9");
    QTest::newRow("no response object") << FakeApiReply::Json("{\"code\":0,\"nptoken\":\"np-1\"}") << false
                                        << QByteArray() << QStringLiteral("免登失败，请稍后再试！ (602)");
    // A missing token inside a proper response object is reported with the same 602 as a missing
    // response object.
    QTest::newRow("no token") << FakeApiReply::Response(response, "{\"code\":0}") << false << QByteArray()
                              << QStringLiteral("免登失败，请稍后再试！ (602)");
}

void tst_ShellRequests::passportToken()
{
    QFETCH(FakeApiReply, reply);
    QFETCH(bool, ok);
    QFETCH(QByteArray, token);
    QFETCH(QString, errorMsg);
    Server().On(kPassport, reply);
    ZVGetPassportToken request(nullptr);

    // Blocks until the reply is handled or the limit runs out, so token and message can be read
    // directly afterwards.
    QCOMPARE(request.StartSyncRequest(5000), ok);

    QCOMPARE(request.GetToken(), token);
    QCOMPARE(request.GetErrorMsg(), errorMsg);
    const FakeApiCall call = Server().LastCall();
    QCOMPARE(call.path, FakeNetworkEnvironment::PathOf(QStringLiteral("platformurl")));
    // The request has no parameters of its own but still sends an empty JSON object.
    QCOMPARE(call.paramJson, QByteArray("{}"));
    QVERIFY(call.signatureValid);
}

// Runs the tests under a QCoreApplication, which supplies the event loop the requests need without
// requiring a display.
QTEST_GUILESS_MAIN(tst_ShellRequests)

#include "tst_ShellRequests.moc"
