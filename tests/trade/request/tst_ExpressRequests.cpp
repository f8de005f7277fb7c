/*
 * Checks the waybill, parcel, customer code and amount payable requests against fake services. A
 * test fills a request, runs it with StartSyncRequest, and compares the return value with what the
 * request, its signal or the log then holds, and often with the exact JSON that was sent. The
 * waybill and parcel requests are observed at the gateway, the customer code and amount requests
 * at the service server. The environment is started once and reset before each test and each data
 * row; answers are planted after the reset and before the run they are meant for.
 */
#include "TradePlugin/request/LangangEtmsWaybillSend.h"
#include "TradePlugin/request/LangangEtmsWaybillcodeGet.h"
#include "TradePlugin/request/ZekCustomerCodeGet.h"
#include "TradePlugin/request/ZekGetOrderShouldPay.h"
#include "common/utils/HubnestHelp.h"
#include "support/FakeApiCall.h"
#include "support/LogCapture.h"
#include "trade/TradeRequestEnv.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

using Zentrova::test::FakeApiCall;
using Zentrova::test::FakeApiReply;
using Zentrova::test::FakeLogisticsService;
using Zentrova::test::FakeOrderService;
using Zentrova::test::LogCapture;
using Zentrova::test::TradeRequestEnv;
using namespace Zentrova::trade;

namespace {

// Shared by the parcel and the amount tests. As text, "82000001", it is also the key under which
// the fake's parcels are looked up.
const qint64 kOrder = 82000001;

QByteArray Json(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Wraps info in the two outer objects that a waybill code answer has. The key is spelled
// "responce" in the answer itself, so correcting it here would give an object of another name.
QByteArray CodesAnswer(const QJsonObject &info)
{
    return Json(QJsonObject{{"langang_etms_waybillcode_get_responce", QJsonObject{{"resultInfo", info}}}});
}

QByteArray Numbers(int count)
{
    // The numbers run from N0 to N(count-1), so Numbers(99) ends with N98. They look unlike the LG
    // numbers of the fake, which lets a test tell whose answer a code came from.
    QJsonArray numbers;
    for (int i = 0; i < count; ++i)
        numbers.append(QStringLiteral("N%1").arg(i));
    return CodesAnswer(QJsonObject{{"code", 100}, {"deliveryIdList", numbers}});
}

EtmsWaybillSendInfo Parcel()
{
    EtmsWaybillSendInfo info;
    info.deliveryId = QStringLiteral("LG80000000001");
    info.customerCode = FakeLogisticsService::ContractCode;
    info.orderId = QString::number(kOrder);
    info.receiveName = QStringLiteral("张\"三");
    info.receiveAddress = QStringLiteral("杭州市\\西湖区");
    info.packageCount = 1;
    info.weight = 1;
    info.vloumn = 0.5f;
    info.collectionValue = 1;
    info.collectionMoney = 12.5f;
    return info;
}

// Reads the keys from the raw text, because a QJsonObject or QVariantMap sorts its keys and would
// hide the order they were written in. A key is a quoted word directly followed by a colon; a
// blank before the colon would make it go unseen.
QStringList KeysInOrder(const QByteArray &json)
{
    QStringList keys;
    QRegularExpressionMatchIterator it = QRegularExpression(QStringLiteral("\"(\\w+)\":")).globalMatch(QString::fromUtf8(json));
    while (it.hasNext())
        keys << it.next().captured(1);
    return keys;
}

} // namespace

// Qt Test runs the private slots in the order declared here. A slot whose name ends in _data fills
// the rows for the slot of the same name without that ending, so the two must be renamed together.
class tst_ExpressRequests : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void waybillCodesAnswers_data();
    void waybillCodesAnswers();
    void parcelIsWrittenWithTwoDecimalsInKeyOrder();
    void parcelAnswers_data();
    void parcelAnswers();
    void customerCodeComesFromTheShopOfTheUser();
    void customerCodeAnswers_data();
    void customerCodeAnswers();
    void amountPayableAnswers_data();
    void amountPayableAnswers();

private:
    // One environment serves all the tests of the class. What a test changes in it is meant to
    // last only until the next init().
    TradeRequestEnv m_env;
};

void tst_ExpressRequests::initTestCase()
{
    // A failure here keeps Qt Test from running the test functions at all, so none of them needs
    // to check that the environment is up.
    QVERIFY(m_env.Start());
}

void tst_ExpressRequests::init()
{
    // Qt Test calls init() before each data row as well, not just once for each function, so the
    // rows do not build on one another.
    QVERIFY(m_env.Reset());
}

// Each row runs first against the fake's own answer, so the numbers it
// handed out must be gone after the row's answer.
void tst_ExpressRequests::waybillCodesAnswers_data()
{
    // The numbers column is the count of codes held after the second run, whatever that run
    // returned. An empty logged column means the log is not looked at for that row.
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("numbers");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("logged");
    // One code short of the 100 asked for makes the run fail, yet the 99 that came are kept and
    // there is no error text.
    QTest::newRow("99 of 100") << Numbers(99) << false << 99 << QString() << QString();
    QTest::newRow("100 of 100") << Numbers(100) << true << 100 << QString() << QString();
    QTest::newRow("no resultInfo") << Json(QJsonObject{{"langang_etms_waybillcode_get_responce", QJsonObject()}})
                                   << false << 0 << QString() << QString();
    // For a code other than 100 the message of the answer becomes the error text as it stands,
    // while the log line puts a prefix before it.
    QTest::newRow("another code") << CodesAnswer(QJsonObject{{"code", 101}, {"message", "余额不足"}}) << false << 0
                                  << QStringLiteral("余额不足") << QStringLiteral("获取岚港运单号失败，原因：余额不足");
}

void tst_ExpressRequests::waybillCodesAnswers()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, ok);
    QFETCH(int, numbers);
    QFETCH(QString, error);
    QFETCH(QString, logged);
    LogCapture log;
    LangangEtmsWaybillcodeGet request;
    // The 100 asked for here is what the rows are measured against: 99 numbers are too few and 100
    // are enough.
    request.SetParam(100, FakeLogisticsService::ContractCode);
    // This run fills the request with codes from the fake. Without it the rows that expect no
    // codes would also pass if old codes were never cleared.
    QVERIFY(request.StartSyncRequest(5000));
    QCOMPARE(request.GetWaybillCodes().first(), QStringLiteral("LG80000000001"));
    // Planted only now, so the first run still gets the fake's own answer and the second run of
    // the same object gets the row's.
    m_env.Gateway().On(FakeOrderService::WaybillCodesMethod, FakeApiReply::Json(answer));

    QCOMPARE(request.StartSyncRequest(5000), ok);

    QCOMPARE(request.GetWaybillCodes().size(), numbers);
    // The guard is needed because first() must not be called on an empty list. N0 at the front
    // shows that the new codes replaced the earlier ones and were not appended to them.
    if (numbers > 0)
        QCOMPARE(request.GetWaybillCodes().first(), QStringLiteral("N0"));
    QCOMPARE(request.GetErrorMsg(), error);
    if (!logged.isEmpty())
        QVERIFY(log.Has("ERROR", "trade", logged));
    // Compared byte for byte: preNum goes out as a string, not as a number, and stands before
    // customerCode.
    QCOMPARE(m_env.Gateway().LastCall().paramJson,
             QByteArray("{\"preNum\":\"100\",\"customerCode\":\"LG-CONTRACT-7002\"}"));
}

void tst_ExpressRequests::parcelIsWrittenWithTwoDecimalsInKeyOrder()
{
    LangangEtmsWaybillSend request;
    request.m_sendInfo = Parcel();

    QVERIFY(request.StartSyncRequest(5000));

    const FakeApiCall call = m_env.Gateway().LastCall();
    // Values are compared through the parsed map, which undoes the escaping. The map cannot show
    // the key order, so that is checked on the raw text further down.
    const QVariantMap sent = call.ParamJsonObject();
    // Weight, volume and money are written with two decimals, so 1 becomes "1.00" and 0.5 becomes
    // "0.50". The value flags and the package count stay whole numbers, as "1" does below.
    QCOMPARE(sent.value("weight").toString(), QStringLiteral("1.00"));
    QCOMPARE(sent.value("vloumn").toString(), QStringLiteral("0.50"));
    QCOMPARE(sent.value("collectionMoney").toString(), QStringLiteral("12.50"));
    QCOMPARE(sent.value("guaranteeValue").toString(), QStringLiteral("0"));
    QCOMPARE(sent.value("collectionValue").toString(), QStringLiteral("1"));
    QCOMPARE(sent.value("packageCount").toString(), QStringLiteral("1"));
    QCOMPARE(sent.value("receiveName").toString(), QStringLiteral("张\"三"));
    const QStringList keys = KeysInOrder(call.paramJson);
    QCOMPARE(keys.size(), 17);
    QCOMPARE(keys.first(), QStringLiteral("collectionMoney"));
    QCOMPARE(keys.last(), QStringLiteral("weight"));
    // The written order is right if sorting a copy changes nothing. A new field must therefore be
    // written at its alphabetical place, and the count of 17 above must be raised with it.
    QStringList sorted = keys;
    sorted.sort();
    QCOMPARE(keys, sorted);
    // Looks at what the fake kept, to show that the quote and the backslash also survive the
    // reading on the receiving side.
    const QJsonObject kept = m_env.Orders().Logistics().Parcels().value(QString::number(kOrder));
    QCOMPARE(kept.value("receiveName").toString(), QStringLiteral("张\"三"));
    QCOMPARE(kept.value("receiveAddress").toString(), QStringLiteral("杭州市\\西湖区"));
}

void tst_ExpressRequests::parcelAnswers_data()
{
    QTest::addColumn<bool>("refuseAmount");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("error");
    QTest::newRow("code 100") << false << true << QString();
    QTest::newRow("金额不符") << true << false << QStringLiteral("金额不符");
}

void tst_ExpressRequests::parcelAnswers()
{
    QFETCH(bool, refuseAmount);
    QFETCH(bool, ok);
    QFETCH(QString, error);
    LogCapture log;
    // Must come before the run, since the refusal is tied to the order id and acts on the parcel
    // that is sent for it.
    if (refuseAmount)
        m_env.Orders().Logistics().RefuseAmountOnce(QString::number(kOrder));
    LangangEtmsWaybillSend request;
    request.m_sendInfo = Parcel();

    QCOMPARE(request.StartSyncRequest(5000), ok);

    QCOMPARE(request.GetErrorMsg(), error);
    // Comparing with refuseAmount checks both ways: the refused row needs the line in the log, and
    // the accepted row needs it to be absent.
    QCOMPARE(log.Has("ERROR", "trade",
                     QStringLiteral("订单%1，运单号LG80000000001，回传物流信息失败，原因：金额不符").arg(kOrder)),
             refuseAmount);
    // The fake holds a parcel for the order only if the run succeeded, so a refused parcel must
    // leave nothing behind.
    QCOMPARE(m_env.Orders().Logistics().Parcels().contains(QString::number(kOrder)), ok);
}

void tst_ExpressRequests::customerCodeComesFromTheShopOfTheUser()
{
    // The shop id is not set on the request. It is taken from the current user and has to be there
    // before the run; 5501 comes back as shop_id in the JSON below.
    Zentrova::utils::HubnestHelp::Instance()->GetCurrentUser()->SetShopId(5501);
    ZekCustomerCodeGet request;
    // The spy must exist before the run, because the signal has already been sent when
    // StartSyncRequest returns.
    QSignalSpy finished(&request, &ZekCustomerCodeGet::CustomerCodeGetFinished);

    QVERIFY(request.StartSyncRequest(5000));

    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().at(0).toString(), FakeLogisticsService::ContractCode);
    QCOMPARE(finished.first().at(1).toString(), QString());
    const FakeApiCall call = m_env.ServiceServer().LastCall();
    QCOMPARE(call.path, QStringLiteral("/pfapiserverurl"));
    // The blank after the comma is part of the expected bytes. Text that means the same but has
    // other spacing fails here.
    QCOMPARE(call.paramJson, QByteArray("{\"vender_id\":\"7002\", \"shop_id\":\"5501\"}"));
    QCOMPARE(call.Param("v"), QByteArray("2.0"));
    QVERIFY(call.signatureValid);
}

void tst_ExpressRequests::customerCodeAnswers_data()
{
    QTest::addColumn<QByteArray>("members");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("error");
    // Code 0 is enough for success. A missing trader_code gives an empty customer code and no
    // error.
    QTest::newRow("code 0 without trader_code") << QByteArray("{\"code\":0}") << true << QString();
    // The answer carries a trader_code on purpose: with a code other than 0 it must not be
    // reported, and the error text names the code, here 3.
    QTest::newRow("another code") << QByteArray("{\"code\":3,\"trader_code\":\"X\"}") << false
                                  << QStringLiteral("解析商家签约编号返回失败！code=3");
}

void tst_ExpressRequests::customerCodeAnswers()
{
    QFETCH(QByteArray, members);
    QFETCH(bool, ok);
    QFETCH(QString, error);
    m_env.ServiceServer().On(FakeOrderService::CustomerCodeMethod,
                             FakeApiReply::Response("zentrova.trader.code.get_response", members));
    ZekCustomerCodeGet request;
    QSignalSpy finished(&request, &ZekCustomerCodeGet::CustomerCodeGetFinished);

    QCOMPARE(request.StartSyncRequest(5000), ok);

    QCOMPARE(finished.size(), 1);
    // Empty in both rows, once because the answer has no trader_code and once because its code is
    // 3 and the "X" is dropped.
    QCOMPARE(finished.first().at(0).toString(), QString());
    QCOMPARE(finished.first().at(1).toString(), error);
}

void tst_ExpressRequests::amountPayableAnswers_data()
{
    // An empty answer means that nothing is planted and the fake replies by itself. The amount is
    // expected both from the getter and in the signal.
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<float>("amount");
    QTest::addColumn<QString>("error");
    QTest::newRow("the fake's amount") << QByteArray() << true << 88.5f << QString();
    QTest::newRow("100000 without amount") << QByteArray("{\"result\":{\"code\":100000}}") << true << 0.0f << QString();
    // The amount is read beside result, not inside it. With the 5 only inside result the run still
    // succeeds, but the amount is 0.
    QTest::newRow("amount in result only") << QByteArray("{\"result\":{\"code\":100000,\"amount\":5}}") << true << 0.0f
                                           << QString();
    // This row and the two after it have an amount of 5 in the right place, and still expect 0,
    // because the amount counts only once result and its code have been accepted.
    QTest::newRow("no result") << QByteArray("{\"amount\":5}") << false << 0.0f
                               << QStringLiteral("获取应收金额失败！返回值没有result字段");
    QTest::newRow("no code") << QByteArray("{\"result\":{},\"amount\":5}") << false << 0.0f
                             << QStringLiteral("获取应收金额失败！返回值没有code字段");
    QTest::newRow("another code") << QByteArray("{\"result\":{\"code\":100001},\"amount\":5}") << false << 0.0f
                                  << QStringLiteral("获取应收金额失败！code=100001");
}

void tst_ExpressRequests::amountPayableAnswers()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, ok);
    QFETCH(float, amount);
    QFETCH(QString, error);
    LogCapture log;
    // Set in each row, also where an answer is planted, so an amount of 88.5 in such a row would
    // show that the planted answer was not used.
    m_env.Orders().SetAmountPayable(kOrder, 88.5);
    if (!answer.isEmpty())
        m_env.ServiceServer().On(FakeOrderService::ShouldPayMethod, FakeApiReply::Json(answer));
    ZekGetOrderShouldPay request;
    request.SetOrderId(QString::number(kOrder));
    QSignalSpy finished(&request, &ZekGetOrderShouldPay::GetOrderShouldPayFinished);

    QCOMPARE(request.StartSyncRequest(5000), ok);

    QCOMPARE(request.GetOrderShouldPay(), amount);
    QCOMPARE(finished.size(), 1);
    // The signal names the order on failure too, so a receiver can tell which order the error text
    // belongs to.
    QCOMPARE(finished.first().at(0).toString(), QString::number(kOrder));
    QCOMPARE(finished.first().at(1).toFloat(), amount);
    QCOMPARE(finished.first().at(2).toString(), error);
    // The success line is looked for under ERROR as well, since that is the level it is logged at.
    // For the first row it reads amount=88.5,orderid=82000001.
    if (ok)
        QVERIFY(log.Has("ERROR", "trade", QStringLiteral("获取应收金额成功！amount=%1,orderid=%2").arg(amount).arg(kOrder)));
    else
        QVERIFY(log.Has("ERROR", "trade", error));
    const FakeApiCall call = m_env.ServiceServer().LastCall();
    // The path and the version differ from those of the customer code request, which goes to
    // /pfapiserverurl with version 2.0 on the same fake server.
    QCOMPARE(call.path, QStringLiteral("/serverurl"));
    QCOMPARE(call.Param("v"), QByteArray("1.0"));
    QCOMPARE(call.paramJson, QByteArray("{\"orderId\":\"82000001\"}"));
}

// Creates a QCoreApplication, so events and timers work without a display. The moc file has to be
// included below because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(tst_ExpressRequests)
#include "tst_ExpressRequests.moc"
