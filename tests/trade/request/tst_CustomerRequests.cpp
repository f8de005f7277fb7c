/*
 * Runs the trade request classes against fake servers and checks, as each case needs, what
 * StartSyncRequest returns, what the finished signal carries and what was sent. A test sets up the
 * fake's data, may replace the answer with a canned one or a failure, and attaches its signal spy
 * before the synchronous call, which would otherwise emit the signal unseen. In the region and
 * short message tables an empty answer keeps the fake's own reply and the word error makes the
 * call fail. Qt runs init before each data row, so the fakes are reset between rows.
 */
#include "TradePlugin/request/SendShortMessaegRequest.h"
#include "TradePlugin/request/ZekCrmRegularCustomer.h"
#include "TradePlugin/request/ZekGetCityInfo.h"
#include "TradePlugin/request/ZekGetCountyInfo.h"
#include "TradePlugin/request/ZekGetOrderInfo.h"
#include "TradePlugin/request/ZekGetProvinceInfo.h"
#include "TradePlugin/request/ZekGetTownInfo.h"
#include "TradePlugin/request/ZekVenderRemarkUpdate.h"
#include "support/FakeApiCall.h"
#include "support/LogCapture.h"
#include "trade/TradeRequestEnv.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

using Zentrova::test::FakeApiReply;
using Zentrova::test::FakeCustomerService;
using Zentrova::test::FakeOrderService;
using Zentrova::test::LogCapture;
using Zentrova::test::TradeRequestEnv;
using namespace Zentrova::trade;

namespace {

struct Level
{
    QByteArray method;
    QByteArray answerKey;
    // A SIGNAL string, so one field can hold four different signals and QSignalSpy can look each
    // up by name at run time through the base pointer.
    const char *signal;
};

// The level indexes the table directly, so it must be 0 (province) to 3 (town).
Level LevelOf(int level)
{
    static const Level levels[] = {
        {FakeOrderService::ProvinceMethod, "langang_areas_province_get_responce",
         SIGNAL(GetProvinceInfoFinishedSignals(bool, QList<Zentrova::trade::FourLevelAddress>))},
        {FakeOrderService::CityMethod, "langang_areas_city_get_responce",
         SIGNAL(GetCityInfoFinishedSignals(bool, QList<Zentrova::trade::FourLevelAddress>))},
        {FakeOrderService::CountyMethod, "langang_areas_county_get_responce",
         SIGNAL(GetCountyInfoFinishedSignals(bool, QList<Zentrova::trade::FourLevelAddress>))},
        {FakeOrderService::TownMethod, "langang_areas_town_get_responce",
         SIGNAL(GetTownInfoFinishedSignals(bool, QList<Zentrova::trade::FourLevelAddress>))}};
    return levels[level];
}

// Creates the request for a level and sets the parent region on the concrete type before returning
// it as the base. Provinces are the top level, so parentId is ignored for 0; values other than 0
// to 2 give a town request.
std::unique_ptr<ZekAreaRequest> AreaRequest(int level, qint64 parentId)
{
    switch (level) {
    case 0:
        return std::make_unique<ZekGetProvinceInfo>();
    case 1: {
        auto request = std::make_unique<ZekGetCityInfo>();
        request->SetParentId(parentId);
        return request;
    }
    case 2: {
        auto request = std::make_unique<ZekGetCountyInfo>();
        request->SetParentId(parentId);
        return request;
    }
    default: {
        auto request = std::make_unique<ZekGetTownInfo>();
        request->SetParentId(parentId);
        return request;
    }
    }
}

// At 15:00 it leaves room for an earlier trade on the same day.
const QDateTime kOrderTime(QDate(2026, 12, 10), QTime(15, 0));

// Inserts the pin without JSON escaping, so it must not contain quotes or backslashes. The trade
// time is written as a plain number of milliseconds since the epoch.
QByteArray MemberJson(const QString &pin, int trades, const QDateTime &lastTrade)
{
    return QStringLiteral("{\"customer_pin\":\"%1\",\"trade_count\":%2,\"last_trade_time\":%3}")
        .arg(pin)
        .arg(trades)
        .arg(lastTrade.toMSecsSinceEpoch())
        .toUtf8();
}

// The total is written as given and need not match the members listed, which lets a page claim
// that more members follow.
QByteArray MemberPage(int total, const QList<QByteArray> &members)
{
    return "{\"crm_member_result\":{\"total_result\":" + QByteArray::number(total) + ",\"crm_members\":["
           + QByteArrayList(members).join(',') + "]}}";
}

} // namespace

class tst_CustomerRequests : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void regionAnswers_data();
    void regionAnswers();
    void regularCustomerAnswers_data();
    void regularCustomerAnswers();
    void customerSearchSendsThePinIntactAndPagesBy20();
    void customerSearchPagesUntilTheBuyerIsFound();
    void remarkAnswers_data();
    void remarkAnswers();
    void everyRemarkRunHasItsOwnTradeNumber();
    void remarkIsStoredExactlyAndReadBack_data();
    void remarkIsStoredExactlyAndReadBack();
    void shortMessageAnswers_data();
    void shortMessageAnswers();
    void passwordNeverReachesTheLog();

private:
    TradeRequestEnv m_env;
};

void tst_CustomerRequests::initTestCase()
{
    QVERIFY(m_env.Start());
}

void tst_CustomerRequests::init()
{
    QVERIFY(m_env.Reset());
}

void tst_CustomerRequests::regionAnswers_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<qint64>("parentId");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QByteArray>("paramJson");
    // Kept apart from runOk because the two can differ: an empty region list is signalled as
    // success while the run returns false.
    QTest::addColumn<bool>("signalOk");
    QTest::addColumn<bool>("runOk");
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<QString>("logged");
    // The parent id is set as a number but sent as a JSON string; the province request sends no
    // parameters at all.
    const QByteArray cityParam("{\"parent_id\":\"1\"}");
    QTest::newRow("provinces") << 0 << qint64(0) << QByteArray() << QByteArray() << true << true
                               << QList<int>{1, 2, 3} << QString();
    QTest::newRow("cities of 1") << 1 << qint64(1) << QByteArray() << cityParam << true << true
                                 << QList<int>{101, 102} << QString();
    QTest::newRow("counties of 101") << 2 << qint64(101) << QByteArray() << QByteArray("{\"parent_id\":\"101\"}")
                                     << true << true << QList<int>{10101, 10102} << QString();
    QTest::newRow("towns of 10101") << 3 << qint64(10101) << QByteArray()
                                    << QByteArray("{\"parent_id\":\"10101\"}") << true << true
                                    << QList<int>{1010101, 1010102} << QString();
    // The higher id comes first in the answer, so a request that sorted by id would give 5, 7 and
    // fail.
    QTest::newRow("two in answer order")
        << 1 << qint64(1)
        << QByteArray("{\"baseAreaServiceResponse\":{\"data\":[{\"areaId\":7,\"areaName\":\"乙\"},"
                      "{\"areaId\":5,\"areaName\":\"甲\"}]}}")
        << cityParam << true << true << QList<int>{7, 5} << QString();
    QTest::newRow("empty data") << 1 << qint64(1) << QByteArray("{\"baseAreaServiceResponse\":{\"data\":[]}}")
                                << cityParam << true << false << QList<int>() << QString();
    // An id that is not a number becomes 0, and the region is kept rather than dropped.
    QTest::newRow("abc as id") << 1 << qint64(1)
                               << QByteArray("{\"baseAreaServiceResponse\":{\"data\":[{\"areaId\":\"abc\"}]}}")
                               << cityParam << true << true << QList<int>{0} << QString();
    const QStringList texts{QStringLiteral("省份信息获取失败"), QStringLiteral("市级信息获取失败"),
                            QStringLiteral("区县级信息获取失败"), QStringLiteral("乡镇级信息获取失败")};
    // Each level runs with parent id 1, so cityParam fits levels 1 to 3; level 0 expects empty
    // parameters.
    for (int level = 0; level < 4; ++level)
        QTest::addRow("error at level %d", level)
            << level << qint64(1) << QByteArray("error") << (level ? cityParam : QByteArray()) << false << false
            << QList<int>() << texts.at(level);
}

void tst_CustomerRequests::regionAnswers()
{
    QFETCH(int, level);
    QFETCH(qint64, parentId);
    QFETCH(QByteArray, answer);
    QFETCH(QByteArray, paramJson);
    QFETCH(bool, signalOk);
    QFETCH(bool, runOk);
    QFETCH(QList<int>, ids);
    QFETCH(QString, logged);
    const Level table = LevelOf(level);
    if (answer == "error")
        m_env.Orders().Failures().Fail(table.method, "isv.area-failed", QStringLiteral("地区服务忙"));
    else if (!answer.isEmpty())
        m_env.Gateway().On(table.method, FakeApiReply::Response(table.answerKey, answer));
    // Has to exist before the run to catch the error that the run logs.
    LogCapture log;
    std::unique_ptr<ZekAreaRequest> request = AreaRequest(level, parentId);
    QSignalSpy finished(request.get(), table.signal);
    QCOMPARE(request->StartSyncRequest(5000), runOk);
    QCOMPARE(m_env.Gateway().LastCall().paramJson, paramJson);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.at(0).at(0).toBool(), signalOk);
    QList<int> got;
    for (const FourLevelAddress &region : finished.at(0).at(1).value<QList<FourLevelAddress>>())
        got << region.areaId;
    QCOMPARE(got, ids);
    if (!logged.isEmpty())
        QVERIFY(log.Has("ERROR", "trade", logged));
}

void tst_CustomerRequests::regularCustomerAnswers_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QByteArray>("errorCode");
    QTest::addColumn<bool>("runOk");
    QTest::addColumn<bool>("regular");
    QTest::addColumn<bool>("decided");
    const QDateTime sameDay(kOrderTime.date(), QTime(9, 0));
    const QDateTime earlier = kOrderTime.addDays(-9);
    // One byte array that already holds two members joined by a comma; MemberPage puts it in the
    // list unchanged, so the page has two members.
    const QByteArray others = MemberJson("someone", 3, earlier) + ',' + MemberJson("other", 2, earlier);
    // A single trade on the day of the order does not make the buyer regular, even though 09:00 is
    // before 15:00; a single trade nine days earlier does.
    QTest::newRow("only today's trade") << MemberPage(1, {MemberJson("buyer", 1, sameDay)}) << QByteArray() << true
                                        << false << true;
    QTest::newRow("traded before") << MemberPage(1, {MemberJson("buyer", 1, earlier)}) << QByteArray() << true
                                   << true << true;
    // Two trades are enough even when the last is on the order's day, and the pin matches despite
    // its different case.
    QTest::newRow("upper-case pin") << MemberPage(1, {MemberJson("BUYER", 2, sameDay)}) << QByteArray() << true
                                    << true << true;
    // The buyer is not among the two listed. With a total of 2 the list is complete, so the
    // verdict is not regular; with a total of 50 another page may hold the buyer, so the search
    // stays undecided and the earlier verdict stands.
    QTest::newRow("others, all listed") << MemberPage(2, {others}) << QByteArray() << true << false << true;
    QTest::newRow("others, more to come") << MemberPage(50, {others}) << QByteArray() << true << true << false;
    // A page without members ends the search even though the total says 50.
    QTest::newRow("empty page") << MemberPage(50, {}) << QByteArray() << true << false << true;
    // This error code counts as an answer: the run succeeds and the buyer is decided as not
    // regular. The code in the next row fails the run and leaves the search undecided.
    QTest::newRow("buyer not exist") << QByteArray() << FakeCustomerService::BuyerNotExistCode << true << false
                                     << true;
    QTest::newRow("other error") << QByteArray() << QByteArray("isv.crm-busy") << false << true << false;
}

// Every search follows one that found the buyer regular, so an undecided
// page and a failure show that they leave the verdict alone.
void tst_CustomerRequests::regularCustomerAnswers()
{
    QFETCH(QByteArray, answer);
    QFETCH(QByteArray, errorCode);
    QFETCH(bool, runOk);
    QFETCH(bool, regular);
    QFETCH(bool, decided);
    // Stored as Buyer and searched as buyer; four trades, the last thirty days before the order,
    // give the regular verdict that the second search starts from.
    m_env.Orders().Customers().SetMembers({{QStringLiteral("Buyer"), 4, kOrderTime.addDays(-30)}});
    ZekCrmRegularCustomer request;
    request.SetCustomerPin("buyer");
    request.SetOrderTime(kOrderTime);
    QVERIFY(request.StartSyncRequest(5000));
    QVERIFY(request.IsRegular());
    // Setting the pin again, even to the same value, leaves the search undecided but does not
    // clear the verdict.
    request.SetCustomerPin("buyer");
    QVERIFY(!request.IsDecided());
    if (!errorCode.isEmpty())
        m_env.Orders().Failures().Fail(FakeOrderService::MemberSearchMethod, errorCode, QStringLiteral("出错"));
    else
        m_env.Gateway().On(FakeOrderService::MemberSearchMethod,
                           FakeApiReply::Response("langang_crm_member_search_responce", answer));
    QCOMPARE(request.StartSyncRequest(5000), runOk);
    QCOMPARE(request.IsRegular(), regular);
    QCOMPARE(request.IsDecided(), decided);
    QVERIFY(request.GetParamJson().contains("\"current_page\":\"1\""));
}

void tst_CustomerRequests::customerSearchSendsThePinIntactAndPagesBy20()
{
    // A quote and a backslash both need escaping in JSON; AskedPins shows whether the fake decoded
    // the same pin.
    const QString pin = QStringLiteral("a\"b\\c");
    m_env.Orders().Customers().SetMembers({{pin, 1, kOrderTime.addDays(-2)}});
    ZekCrmRegularCustomer request;
    request.SetCustomerPin(pin.toUtf8());
    request.SetOrderTime(kOrderTime);
    QVERIFY(request.StartSyncRequest(5000));
    QCOMPARE(m_env.Orders().Customers().AskedPins(), QStringList{pin});
    QVERIFY(request.IsDecided());
    QVERIFY(request.IsRegular());
    QCOMPARE(m_env.Gateway().LastCall().ParamJsonObject().value(QStringLiteral("page_size")).toString(),
             QStringLiteral("20"));
}

void tst_CustomerRequests::customerSearchPagesUntilTheBuyerIsFound()
{
    QList<FakeCustomerService::Member> members;
    // With 24 others ahead and 20 members to a page, the buyer comes fifth on page 2.
    for (int i = 0; i < 24; ++i)
        members.append({QStringLiteral("m%1").arg(i), 1, kOrderTime.addDays(-1)});
    members.append({QStringLiteral("buyer"), 1, kOrderTime.addDays(-1)});
    m_env.Orders().Customers().SetMembers(members);
    ZekCrmRegularCustomer request;
    request.SetCustomerPin("buyer");
    request.SetOrderTime(kOrderTime);
    int page = 1;
    // Page 1 leaves the search undecided and page 2 decides it; the increment then makes page 3
    // before the loop ends. A search that stayed undecided would leave 4.
    for (; page <= 3 && !request.IsDecided(); ++page) {
        request.SetCurrentPage(page);
        QVERIFY(request.StartSyncRequest(5000));
    }
    QCOMPARE(page, 3);
    QVERIFY(request.IsRegular());
}

void tst_CustomerRequests::remarkAnswers_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<qint64>("orderId");
    QTest::newRow("updated") << QByteArray() << true << qint64(7001);
    // The signal carries the order id from the answer when there is one, here 42, and otherwise
    // the requested id, as in the next row.
    QTest::newRow("answer names another order") << QByteArray("{\"order_vender_remark_update\":{\"order_id\":\"42\"}}")
                                                << true << qint64(42);
    QTest::newRow("no update object") << QByteArray("{\"other\":{}}") << false << qint64(7001);
}

void tst_CustomerRequests::remarkAnswers()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, ok);
    QFETCH(qint64, orderId);
    m_env.Orders().AddWaitingOrders(1, 7001);
    if (!answer.isEmpty())
        m_env.Gateway().On(FakeOrderService::RemarkUpdateMethod, FakeApiReply::Json(answer));
    ZekVenderRemarkUpdate request;
    request.SetOrderId(7001);
    request.SetRemark(QStringLiteral("备注"));
    QSignalSpy finished(&request, &ZekVenderRemarkUpdate::UpdateRemarkFinished);
    QCOMPARE(request.StartSyncRequest(5000), ok);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.at(0).at(0).toBool(), ok);
    QCOMPARE(finished.at(0).at(1).toLongLong(), orderId);
}

void tst_CustomerRequests::everyRemarkRunHasItsOwnTradeNumber()
{
    m_env.Orders().AddWaitingOrders(1, 7001);
    ZekVenderRemarkUpdate request;
    request.SetOrderId(7001);
    QVERIFY(request.StartSyncRequest(5000));
    // Keeps the two runs from falling in the same millisecond, so a number taken from a
    // millisecond clock would differ.
    QTest::qWait(2);
    QVERIFY(request.StartSyncRequest(5000));
    const QList<Zentrova::test::FakeApiCall> calls = m_env.Gateway().CallsOf(FakeOrderService::RemarkUpdateMethod);
    QCOMPARE(calls.size(), 2);
    const QString first = calls.at(0).ParamJsonObject().value(QStringLiteral("trade_no")).toString();
    // Without this check, a missing number in the first call and a present one in the second would
    // pass as different.
    QVERIFY(!first.isEmpty());
    QVERIFY(first != calls.at(1).ParamJsonObject().value(QStringLiteral("trade_no")).toString());
}

void tst_CustomerRequests::remarkIsStoredExactlyAndReadBack_data()
{
    QTest::addColumn<QString>("remark");
    QTest::addColumn<QByteArray>("sent");
    // The raw literals hold the escaped bytes as sent: a quote or a slash goes out with a
    // backslash before it, a line feed or tab in its short form, and the other control character
    // as a four-digit hex escape.
    QTest::newRow("quote and line feed") << QStringLiteral("他说\"好\"\n") << QByteArray(R"("remark":"他说\"好\"\n")");
    QTest::newRow("slash, quote and tab") << QStringLiteral("a/b \"q\"\t") << QByteArray(R"("remark":"a\/b \"q\"\t")");
    QTest::newRow("other control") << QStringLiteral("x\x01") << QByteArray(R"("remark":"x\u0001")");
}

void tst_CustomerRequests::remarkIsStoredExactlyAndReadBack()
{
    QFETCH(QString, remark);
    QFETCH(QByteArray, sent);
    m_env.Orders().AddWaitingOrders(1, 7001);
    ZekVenderRemarkUpdate update;
    update.SetOrderId(7001);
    update.SetRemark(remark);
    QVERIFY(update.StartSyncRequest(5000));
    // Reads the decoded value from the fake's order, so escaping in transit must leave the text
    // unchanged. The pointer can be followed without a null check because order 7001 was added
    // above.
    QCOMPARE(m_env.Orders().FindOrder(7001)->fields.value(QStringLiteral("vender_remark")).toString(), remark);
    // Copied before the read-back request, which then becomes the last call.
    const QByteArray paramJson = m_env.Gateway().LastCall().paramJson;
    QVERIFY2(paramJson.contains(sent), paramJson.constData());
    ZekGetOrderInfo readBack;
    readBack.SetOrderId(7001);
    readBack.SetFields(ZekGetOrderInfo::SellerRemark);
    QSignalSpy read(&readBack, &ZekGetOrderInfo::GetOrderRemarkFinishedSignal);
    QVERIFY(readBack.StartSyncRequest(5000));
    QCOMPARE(read.size(), 1);
    QCOMPARE(read.at(0).at(2).toString(), remark);
}

void tst_CustomerRequests::shortMessageAnswers_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("error");
    QTest::newRow("sent") << QByteArray() << true << QString();
    QTest::newRow("refused") << QByteArray("{\"zentrova.coupon.verify.response\":{\"code\":3,\"zh_desc\":\"次数过多\"}}")
                             << false << QStringLiteral("次数过多");
    // A refusal without a description, or with an empty one, reports a fixed message. The code may
    // arrive as a number or as a string.
    QTest::newRow("bare refusing code") << QByteArray("{\"zentrova.coupon.verify.response\":{\"code\":7}}")
                                        << false << QStringLiteral("发送密码失败");
    QTest::newRow("refusal with empty description")
        << QByteArray("{\"zentrova.coupon.verify.response\":{\"code\":\"12\",\"zh_desc\":\"\"}}") << false
        << QStringLiteral("发送密码失败");
    // A missing code counts as failure, and so does a code found under another response key.
    QTest::newRow("no code") << QByteArray("{\"zentrova.coupon.verify.response\":{}}") << false
                             << QStringLiteral("发送密码失败");
    QTest::newRow("no response key") << QByteArray("{\"other\":{\"code\":0}}") << false
                                     << QStringLiteral("发送密码失败");
    QTest::newRow("error response") << QByteArray("error") << false << QStringLiteral("短信服务忙");
}

void tst_CustomerRequests::shortMessageAnswers()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, ok);
    QFETCH(QString, error);
    if (answer == "error")
        m_env.Orders().Failures().Fail(FakeOrderService::ShortMessageMethod, "isv.sms", error);
    else if (!answer.isEmpty())
        m_env.ServiceServer().On(FakeOrderService::ShortMessageMethod, FakeApiReply::Json(answer));
    SendShortMessaegRequest request;
    // Both values are strings, so their leading zeros are kept.
    request.SetParam(QStringLiteral("012345"), QStringLiteral("0001"));
    QSignalSpy finished(&request, &SendShortMessaegRequest::SendShortMessageFinished);
    QCOMPARE(request.StartSyncRequest(5000), ok);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.at(0).at(0).toString(), error);
    QCOMPARE(m_env.ServiceServer().LastCall().Param("v"), QByteArray("1.0"));
}

void tst_CustomerRequests::passwordNeverReachesTheLog()
{
    LogCapture log;
    QVERIFY(log.IsValid());
    SendShortMessaegRequest request;
    request.SetParam(QStringLiteral("908172"), QStringLiteral("0007"));
    QVERIFY(request.StartSyncRequest(5000));
    // Shows that the values reached the fake, so the log check below cannot pass merely because
    // nothing was sent.
    QCOMPARE(m_env.Orders().Customers().IdentityNumbers(), QStringList{QStringLiteral("0007")});
    // The key names are sent without quotes, so the body is compared as bytes and not parsed as
    // JSON.
    QCOMPARE(m_env.ServiceServer().LastCall().paramJson,
             QByteArray("{unzip_pwd:\"908172\",identity_num:\"0007\"}"));
    // An empty log would pass the next check without proving anything.
    QVERIFY(!log.Text().isEmpty());
    QVERIFY(!log.Text().contains("908172"));
}

QTEST_GUILESS_MAIN(tst_CustomerRequests)
#include "tst_CustomerRequests.moc"
