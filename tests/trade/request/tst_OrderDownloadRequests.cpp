/*
 * Checks the requests that search for orders, queue new order ids, and fetch an order, its print
 * data, its state or remark, and product attributes. The first tests only build the parameter JSON
 * and compare it byte for byte; the later ones run against the fake order service. The two
 * searches keep state between runs: they collect ids page by page until IsAllFetched or IsDone
 * says stop, and the increment search also writes its ids to the download queue in the database.
 * Most runs block in StartSyncRequest, while the order info tests use StartRequest and wait for a
 * signal.
 */
#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/request/ZekGetOrderInfo.h"
#include "TradePlugin/request/ZekOrderDownload.h"
#include "TradePlugin/request/ZekOrderIncrementSearch.h"
#include "TradePlugin/request/ZekOrderPrintDataGet.h"
#include "TradePlugin/request/ZekSearchOrder.h"
#include "TradePlugin/request/ZekWareSkuGet.h"
#include "support/FakeApiCall.h"
#include "support/LogCapture.h"
#include "trade/TradeRequestEnv.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

using Zentrova::test::FakeApiReply;
using Zentrova::test::FakeOrderService;
using Zentrova::test::TradeRequestEnv;
using namespace Zentrova::trade;

namespace {

const QDateTime kStart(QDate(2026, 12, 1), QTime(8, 0));
// The 30 seconds show that seconds are written out in the JSON. The window from kStart is a full
// week, long enough for each order that the paging test places after kStart.
const QDateTime kEnd(QDate(2026, 12, 8), QTime(8, 0, 30));
const qint64 kFirstOrder = 82000001;

// Starts from a complete waiting order and changes only its state, so the other fields, such as
// the items, stay filled.
FakeOrderService::Order OrderIn(qint64 orderId, const QString &state)
{
    FakeOrderService::Order order = FakeOrderService::WaitingOrder(orderId, 0);
    order.state = state;
    return order;
}

// Qt reports NoError only if the whole text is one JSON document; anything left over after it
// counts as an error.
bool IsJson(const QByteArray &text)
{
    QJsonParseError error;
    QJsonDocument::fromJson(text, &error);
    return error.error == QJsonParseError::NoError;
}

} // namespace

class tst_OrderDownloadRequests : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void searchJson_data();
    void searchJson();
    void incrementSearchJson_data();
    void incrementSearchJson();
    void orderInfoFields_data();
    void orderInfoFields();
    void orderJsonHasABlankBeforeItsFields();
    void valuesAreEscaped();

    void firstSearchPageWithoutOrdersIsAllFetched();
    void searchByStateAndDatesPagesToTheEnd();
    void incrementModeZeroIsDoneAfterOneRun();
    void incrementModeOnePagesAndQueuesTheWholeList();
    void incrementPageWithoutNewIdsIsDone();
    void incrementPagesWriteEachIdOnce();
    void incrementAnswerWithoutSearchObjectFails();
    void failedQueueWriteIsLoggedAndRunSucceeds();
    void downloadOfShippedOrderWaitingForStockOutIsEmpty();
    void downloadWithEmptyStateFetchesAnyState();
    void printDataRunSpendsTheOrderId_data();
    void printDataRunSpendsTheOrderId();
    void cachedSkuFromAnotherThreadAsksNothing();
    void skuAnswerWithoutSkuLeavesCacheAlone();
    void orderStateReportsStateAndWaybill_data();
    void orderStateReportsStateAndWaybill();
    void orderRemarkReportsRemark();
    void stalledDownloadIsFailure();

private:
    // Holds the order service that the tests fill, the two servers they ask, and the database with
    // the queue they read back.
    TradeRequestEnv m_env;
};

void tst_OrderDownloadRequests::initTestCase()
{
    QVERIFY(m_env.Start());
}

void tst_OrderDownloadRequests::init()
{
    QVERIFY(m_env.Reset());
}

void tst_OrderDownloadRequests::searchJson_data()
{
    // states is a bit mask, and the names in the JSON follow the order of its bits.
    QTest::addColumn<int>("states");
    QTest::addColumn<bool>("range");
    QTest::addColumn<QByteArray>("json");
    // Bits 1 and 64 give the first and the seventh name, joined by a comma. Without a range both
    // date keys are left out.
    QTest::newRow("states 1|64, no range")
        << (ZekSearchOrder::WaitSellerStockOut | ZekSearchOrder::TradeCanceled) << false
        << QByteArray("{\"page\":\"2\",\"page_size\":\"40\",\"order_state\":\"WAIT_SELLER_STOCK_OUT,TRADE_CANCELED\","
                      "\"optional_fields\":\"order_id\",\"dateType\":\"1\"}");
    // With no bit set the order_state key is still sent, with an empty value.
    QTest::newRow("no state") << 0 << false
                              << QByteArray("{\"page\":\"2\",\"page_size\":\"40\",\"order_state\":\"\","
                                            "\"optional_fields\":\"order_id\",\"dateType\":\"1\"}");
    // The range adds start_date and end_date at the end. The int() is needed because a value
    // streamed into a row must have exactly the type of its column.
    QTest::newRow("finished in a range")
        << int(ZekSearchOrder::Finished) << true
        << QByteArray("{\"page\":\"2\",\"page_size\":\"40\",\"order_state\":\"FINISHED_L\","
                      "\"optional_fields\":\"order_id\",\"dateType\":\"1\",\"start_date\":\"2026-12-01 08:00:00\","
                      "\"end_date\":\"2026-12-08 08:00:30\"}");
    // 511 is 1+2+4 and so on up to 256, nine bits, and so all nine names appear.
    QTest::newRow("every state") << 511 << false
                                 << QByteArray("{\"page\":\"2\",\"page_size\":\"40\",\"order_state\":\""
                                               "WAIT_SELLER_STOCK_OUT,SEND_TO_DISTRIBUTION_CENER,"
                                               "DISTRIBUTION_CENTER_RECEIVED,WAIT_GOODS_RECEIVE_CONFIRM,"
                                               "RECEIPTS_CONFIRM,FINISHED_L,TRADE_CANCELED,LOCKED,"
                                               "WAIT_SELLER_DELIVERY\",\"optional_fields\":\"order_id\","
                                               "\"dateType\":\"1\"}");
}

void tst_OrderDownloadRequests::searchJson()
{
    QFETCH(int, states);
    QFETCH(bool, range);
    QFETCH(QByteArray, json);
    ZekSearchOrder request;
    request.SetPage(2);
    request.SetPageSize(40);
    request.SetOrderStates(states);
    if (range)
        request.SetDateRange(kStart, kEnd);

    QCOMPARE(request.GetParamJson(), json);
    QCOMPARE(request.GetMethod(), QByteArray("zeltro.order.search"));
}

void tst_OrderDownloadRequests::incrementSearchJson_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("json");
    // Mode 0 leaves out end_time although a window with an end is set, and asks for a page_size of
    // 5 where mode 1 asks for 40. flag repeats the mode as a number, while the page values are
    // strings.
    QTest::newRow("mode 0: no end time, first page of five")
        << 0
        << QByteArray("{\"optional_fields\":\"order_id,modified,order_start_time\",\"page\":\"1\",\"page_size\":\"5\","
                      "\"order_state\":\"WAIT_SELLER_STOCK_OUT\",\"start_time\":\"2026-12-01 08:00:00\","
                      "\"venderId\":\"7002\",\"flag\":0}");
    QTest::newRow("mode 1: end time and page")
        << 1
        << QByteArray("{\"optional_fields\":\"order_id\",\"end_time\":\"2026-12-08 08:00:30\",\"page\":\"1\","
                      "\"page_size\":\"40\",\"order_state\":\"WAIT_SELLER_STOCK_OUT\","
                      "\"start_time\":\"2026-12-01 08:00:00\",\"venderId\":\"7002\",\"flag\":1}");
}

void tst_OrderDownloadRequests::incrementSearchJson()
{
    QFETCH(int, mode);
    QFETCH(QByteArray, json);
    ZekOrderIncrementSearch request;
    request.SetMode(mode);
    request.SetTimeWindow(kStart, kEnd);

    QCOMPARE(request.GetParamJson(), json);
    QCOMPARE(request.GetVersion(), QByteArray("1.0"));
    // The request goes to the service server and not to the gateway, which is why the failure test
    // further down plants its answer there.
    QCOMPARE(request.GetServerUrl(), m_env.ServiceServer().Http().Url(m_env.Network().PathOf("serverurl")));
}

void tst_OrderDownloadRequests::orderInfoFields_data()
{
    QTest::addColumn<int>("fields");
    QTest::addColumn<QString>("optional");
    // Bit 8 asks for the remark and bit 1 for state, company and waybill; 9 is both, with the
    // state fields first whatever the bits' size. order_type ends the list in each row.
    QTest::newRow("8") << 8 << QStringLiteral("vender_remark,order_type");
    QTest::newRow("1") << 1 << QStringLiteral("order_state,logistics_id,waybill,order_type");
    QTest::newRow("9") << 9 << QStringLiteral("order_state,logistics_id,waybill,vender_remark,order_type");
}

void tst_OrderDownloadRequests::orderInfoFields()
{
    QFETCH(int, fields);
    QFETCH(QString, optional);
    ZekGetOrderInfo request;
    request.SetOrderId(5);
    request.SetFields(fields);

    QCOMPARE(request.GetParamJson(), "{\"order_id\":\"5\",\"optional_fields\":\"" + optional.toUtf8() + "\"}");
}

void tst_OrderDownloadRequests::orderJsonHasABlankBeforeItsFields()
{
    ZekOrderDownload request;
    request.SetOrderId(5);

    // No state is set here, so this also fixes the default, WAIT_SELLER_STOCK_OUT. The blank
    // before "optional_fields" is part of the expected bytes.
    QCOMPARE(request.GetParamJson(),
             QByteArray("{\"order_id\":\"5\",\"order_state\":\"WAIT_SELLER_STOCK_OUT\", \"optional_fields\":\""
                        "order_id,vender_id,pay_type,order_total_price,order_payment,order_seller_price,freight_price,"
                        "seller_discount,order_state,order_state_remark,delivery_type,invoice_info,pin,order_remark,"
                        "order_start_time,order_end_time,return_order,consignee_info,item_info_list,coupon_detail_list,"
                        "vender_remark,logistics_id,waybill,order_type,store_order\"}"));
}

// The state text and the time are the caller's; quotes and backslashes in
// them still give one JSON object.
void tst_OrderDownloadRequests::valuesAreEscaped()
{
    ZekOrderDownload download;
    download.SetOrderId(7);
    // Put into the text unescaped, this value would end the string early and add a second order_id
    // of 8, and its last backslash would swallow the closing quote.
    download.SetOrderState(QStringLiteral("WAIT\",\"order_id\":\"8\\"));

    const QByteArray json = download.GetParamJson();

    QVERIFY2(IsJson(json), json.constData());
    const QVariantMap object = QJsonDocument::fromJson(json).object().toVariantMap();
    // Still 7 and not 8, so the text inside the state did not become a key of its own.
    QCOMPARE(object.value("order_id").toString(), QStringLiteral("7"));
    QCOMPARE(object.value("order_state").toString(), QStringLiteral("WAIT\",\"order_id\":\"8\\"));
    QVERIFY(object.value("optional_fields").toString().startsWith("order_id,vender_id,pay_type,"));
}

void tst_OrderDownloadRequests::firstSearchPageWithoutOrdersIsAllFetched()
{
    m_env.Orders().AddWaitingOrders(3, kFirstOrder);
    ZekSearchOrder request;
    request.SetPage(1);
    // The three orders are waiting and the search asks for locked ones, so the total is 0 although
    // the service is not empty.
    request.SetOrderStates(ZekSearchOrder::Locked);

    QVERIFY(request.StartSyncRequest(5000));

    QCOMPARE(request.GetOrderTotal(), 0);
    // Must be true for a total of 0, or a loop that pages until all is fetched would never end.
    QVERIFY(request.IsAllFetched());
    QVERIFY(request.GetOrderIds().isEmpty());
}

void tst_OrderDownloadRequests::searchByStateAndDatesPagesToTheEnd()
{
    for (int i = 0; i < 50; ++i) {
        // Odd i are finished and even i canceled, so the state filter alone leaves 25 of the 50.
        FakeOrderService::Order order = OrderIn(kFirstOrder + i, i % 2 ? "FINISHED_L" : "TRADE_CANCELED");
        // One order an hour, from ten hours before kStart. Those with i from 10 to 49 lie in the
        // range, and the odd ones among them are 11, 13 up to 49, which makes 20.
        order.startTime = kStart.addSecs(3600 * (i - 10));
        m_env.Orders().AddOrder(order);
    }
    ZekSearchOrder request;
    request.SetOrderStates(ZekSearchOrder::Finished);
    request.SetDateRange(kStart, kEnd);
    request.SetPageSize(10);
    QList<int> collected;
    // The limit on page ends the loop even if IsAllFetched never turns true, so a mistake shows as
    // a failed comparison and not as a hang.
    for (int page = 1; !request.IsAllFetched() && page < 10; ++page) {
        request.SetPage(page);
        QVERIFY(request.StartSyncRequest(5000));
        collected << request.GetOrderIds().size();
    }

    // The request adds each page to the ids it has: 10 after the first page and 20 after the
    // second, not 10 and 10.
    QCOMPARE(collected, (QList<int>{10, 20}));
    QCOMPARE(request.GetOrderTotal(), 20);
    QCOMPARE(request.GetOrderIds().first(), kFirstOrder + 11);
}

void tst_OrderDownloadRequests::incrementModeZeroIsDoneAfterOneRun()
{
    m_env.Orders().AddWaitingOrders(7, kFirstOrder);
    // Must not be queued, since the search asks only for WAIT_SELLER_STOCK_OUT. The count of 7
    // below would become 8.
    m_env.Orders().AddOrder(OrderIn(kFirstOrder + 100, QStringLiteral("LOCKED")));
    ZekOrderIncrementSearch request;
    request.SetMode(0);
    request.SetTimeWindow(QDateTime::currentDateTime().addSecs(-60), QDateTime::currentDateTime());
    // Called once before the first run. The paging tests below do the same and do not repeat it
    // between pages, as the ids and the page number have to carry over.
    request.BeforeRequest();

    QVERIFY(request.StartSyncRequest(5000));

    QVERIFY(request.IsDone());
    // All seven ids are expected after a single run, although mode 0 asks for a page_size of 5.
    QCOMPARE(m_env.Queue().size(), 7);
    QList<qint64> ids;
    request.TakeOrderIds(ids);
    QCOMPARE(ids.size(), 7);
    // Starts with two ids to show that the list passed in is replaced, not added to. It ends up
    // empty because the first call already took the ids out of the request.
    QList<qint64> left{1, 2};
    request.TakeOrderIds(left);
    QVERIFY(left.isEmpty());
}

void tst_OrderDownloadRequests::incrementModeOnePagesAndQueuesTheWholeList()
{
    m_env.Orders().AddWaitingOrders(95, kFirstOrder);
    ZekOrderIncrementSearch request;
    request.SetMode(1);
    request.SetTimeWindow(QDateTime::currentDateTime().addSecs(-60), QDateTime::currentDateTime().addSecs(60));
    request.BeforeRequest();
    QList<int> queued;
    QList<int> pages;

    // The second condition stops the loop after five runs if IsDone never becomes true.
    while (!request.IsDone() && queued.size() < 5) {
        QVERIFY(request.StartSyncRequest(5000));
        queued << m_env.Queue().size();
        pages << request.GetPage();
    }

    // 95 orders in pages of 40 come as 40, 40 and 15, so the queue grows to 40, 80 and 95.
    QCOMPARE(queued, (QList<int>{40, 80, 95}));
    QList<qint64> ids;
    request.TakeOrderIds(ids);
    // The request gives back the ids of all three pages, not just the last, and in the same order
    // as the queue.
    QCOMPARE(ids, m_env.Queue());
    QCOMPARE(ids.first(), kFirstOrder);
    // After a run the page is the one to ask for next. The last run has nothing to follow it, so
    // the number stays at 3.
    QCOMPARE(pages, (QList<int>{2, 3, 3}));
}

void tst_OrderDownloadRequests::incrementPageWithoutNewIdsIsDone()
{
    m_env.Orders().AddWaitingOrders(95, kFirstOrder);
    // The total in the answers now stays above the 95 ids that exist, so reaching the total can no
    // longer be what ends the search.
    m_env.Orders().OverstateTotals(5);
    ZekOrderIncrementSearch request;
    request.SetMode(1);
    request.SetTimeWindow(QDateTime::currentDateTime().addSecs(-60), QDateTime::currentDateTime().addSecs(60));
    request.BeforeRequest();
    int runs = 0;

    while (!request.IsDone() && runs < 10) {
        QVERIFY(request.StartSyncRequest(5000));
        ++runs;
    }

    // Three runs bring 40, 40 and 15 ids. The fourth brings no new id, and that ends the search in
    // spite of the total.
    QCOMPARE(runs, 4);
    QCOMPARE(m_env.Queue().size(), 95);
}

// Each page writes its own ids, and those of a page whose write failed,
// never again those already queued.
void tst_OrderDownloadRequests::incrementPagesWriteEachIdOnce()
{
    m_env.Orders().AddWaitingOrders(95, kFirstOrder);
    // The queue alone cannot show an id that was written again over itself. This table gets one
    // row for each insert, so a repeated write can be counted.
    QVERIFY(m_env.Db().Exec(QStringLiteral("CREATE TABLE written(order_id INTEGER)")));
    QVERIFY(m_env.Db().Exec(QStringLiteral("CREATE TRIGGER noted AFTER INSERT ON order_download "
                                           "BEGIN INSERT INTO written VALUES (NEW.order_id); END")));
    // Runs before the insert and aborts it, so a refused id does not reach the written table
    // either.
    QVERIFY(m_env.Db().Exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON order_download "
                                           "BEGIN SELECT RAISE(ABORT, 'full'); END")));
    ZekOrderIncrementSearch request;
    request.SetMode(1);
    request.SetTimeWindow(QDateTime::currentDateTime().addSecs(-60), QDateTime::currentDateTime().addSecs(60));
    request.BeforeRequest();
    QList<int> queued;

    // The run returns true even though its 40 ids could not be stored; the ids are kept for the
    // next write.
    QVERIFY(request.StartSyncRequest(5000));
    queued << m_env.Queue().size();
    // From here on writes work again, and the next run has to make up for the first page as well
    // as store its own.
    QVERIFY(m_env.Db().Exec(QStringLiteral("DROP TRIGGER refuse")));
    while (!request.IsDone() && queued.size() < 5) {
        QVERIFY(request.StartSyncRequest(5000));
        queued << m_env.Queue().size();
    }

    // 0 after the refused write, then 80 at once, the 40 left over and 40 new ones, and then the
    // last 15.
    QCOMPARE(queued, (QList<int>{0, 80, 95}));
    // 95 rows with 95 different ids mean that none was inserted twice. Writing the whole list on
    // each run would give more rows than ids.
    QCOMPARE(m_env.Db().Scalar(QStringLiteral("SELECT COUNT(*) FROM written")).toInt(), 95);
    QCOMPARE(m_env.Db().Scalar(QStringLiteral("SELECT COUNT(DISTINCT order_id) FROM written")).toInt(), 95);
}

void tst_OrderDownloadRequests::incrementAnswerWithoutSearchObjectFails()
{
    Zentrova::test::LogCapture log;
    m_env.Orders().AddWaitingOrders(45, kFirstOrder);
    ZekOrderIncrementSearch request;
    request.SetMode(1);
    request.SetTimeWindow(QDateTime::currentDateTime().addSecs(-60), QDateTime::currentDateTime().addSecs(60));
    request.BeforeRequest();
    // Fetches the first 40 of the 45 ids, so there is a page number and a list that the failed run
    // could spoil.
    QVERIFY(request.StartSyncRequest(5000));
    m_env.ServiceServer().On(FakeOrderService::IncrementMethod,
                             FakeApiReply::Response("order_search_response", "{\"order_total\":45}"));

    QVERIFY(!request.StartSyncRequest(5000));

    QVERIFY(log.Text().contains("OrderIncrementSearch API request failed!"));
    // The page did not move on, and the search is not done, so the same page can be asked for
    // again.
    QCOMPARE(request.GetPage(), 2);
    QVERIFY(!request.IsDone());
    QList<qint64> ids;
    request.TakeOrderIds(ids);
    // The ids of the good first page are still there after the failure.
    QCOMPARE(ids.size(), 40);
}

void tst_OrderDownloadRequests::failedQueueWriteIsLoggedAndRunSucceeds()
{
    Zentrova::test::LogCapture log;
    m_env.Orders().AddWaitingOrders(3, kFirstOrder);
    QVERIFY(m_env.Db().Exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON order_download "
                                           "BEGIN SELECT RAISE(ABORT, 'full'); END")));
    ZekOrderIncrementSearch request;
    // Neither SetMode nor BeforeRequest is called here, so the run depends on how a new request
    // starts out.
    request.SetTimeWindow(QDateTime::currentDateTime().addSecs(-60), QDateTime::currentDateTime());

    QVERIFY(request.StartSyncRequest(5000));

    QVERIFY(log.Text().contains("OrderIncrementSearch Request Data Save to DB failed!"));
    QVERIFY(m_env.Queue().isEmpty());
    QList<qint64> ids;
    request.TakeOrderIds(ids);
    // The ids can still be taken from the request even though none reached the queue.
    QCOMPARE(ids.size(), 3);
}

void tst_OrderDownloadRequests::downloadOfShippedOrderWaitingForStockOutIsEmpty()
{
    m_env.Orders().AddOrder(OrderIn(kFirstOrder, QStringLiteral("WAIT_GOODS_RECEIVE_CONFIRM")));
    ZekOrderDownload request;
    // No state is set, so the request asks for an order waiting for stock-out, and the shipped
    // order does not match.
    request.SetOrderId(kFirstOrder);

    QVERIFY(request.StartSyncRequest(5000));

    // An order that does not match is no failure. A caller has to look for an empty result besides
    // checking the return value.
    QVERIFY(request.GetOrderInfo().toMap().isEmpty());
    QCOMPARE(m_env.Gateway().LastCall().ParamJsonObject().value("order_state").toString(),
             QStringLiteral("WAIT_SELLER_STOCK_OUT"));
}

void tst_OrderDownloadRequests::downloadWithEmptyStateFetchesAnyState()
{
    m_env.Orders().AddOrder(OrderIn(kFirstOrder, QStringLiteral("FINISHED_L")));
    ZekOrderDownload request;
    request.SetOrderId(kFirstOrder);
    // An empty state replaces the default and lifts the filter, so the finished order is found.
    request.SetOrderState(QString());

    QVERIFY(request.StartSyncRequest(5000));

    const QVariantMap info = request.GetOrderInfo().toMap();
    QCOMPARE(info.value("order_id").toLongLong(), kFirstOrder);
    QCOMPARE(info.value("order_state").toString(), QStringLiteral("FINISHED_L"));
    QCOMPARE(info.value("item_info_list").toList().size(), 3);
    QVERIFY(info.contains("consignee_info"));
}

void tst_OrderDownloadRequests::printDataRunSpendsTheOrderId_data()
{
    QTest::addColumn<bool>("fail");
    QTest::newRow("success") << false;
    QTest::newRow("failure") << true;
}

void tst_OrderDownloadRequests::printDataRunSpendsTheOrderId()
{
    QFETCH(bool, fail);
    m_env.Orders().AddWaitingOrders(1, kFirstOrder);
    if (fail)
        m_env.Orders().Failures().Fail(FakeOrderService::PrintDataMethod, "12", QStringLiteral("无打印数据"));
    ZekOrderPrintDataGet request;
    request.SetOrderId(kFirstOrder);

    QCOMPARE(request.StartSyncRequest(5000), !fail);

    // The id is back to 0 after success and after failure alike, so it must be set again before
    // each run, a repeated try included.
    QCOMPARE(request.GetOrderId(), 0);
    QCOMPARE(request.GetPrintData().toMap().value("partner").toString(), fail ? QString() : QStringLiteral("橙岭物流"));
}

void tst_OrderDownloadRequests::cachedSkuFromAnotherThreadAsksNothing()
{
    const qint64 skuId = 3900001;
    m_env.Orders().SetSkuAttributes(skuId, QStringLiteral("红色^M"));
    ZekWareSkuGet first;
    first.SetSkuId(skuId);
    QVERIFY(first.GetAttributesCached(5000));
    QCOMPARE(first.GetAttributes(), QStringLiteral("红色^M"));
    // Counted after the first request has filled the cache, so any later call to the gateway would
    // raise the number.
    const int calls = m_env.Gateway().CallsOf(FakeOrderService::SkuGetMethod).size();
    bool ok = false;
    QString attributes;

    // A second request object in another thread finds the attributes, so the cache belongs neither
    // to one object nor to one thread.
    QScopedPointer<QThread> thread(QThread::create([&] {
        ZekWareSkuGet other;
        other.SetSkuId(skuId);
        ok = other.GetAttributesCached(5000);
        attributes = other.GetAttributes();
    }));
    thread->start();
    // Must finish before ok and attributes are read, because the thread writes to them through
    // references.
    QVERIFY(thread->wait(5000));

    QVERIFY(ok);
    QCOMPARE(attributes, QStringLiteral("红色^M"));
    QCOMPARE(m_env.Gateway().CallsOf(FakeOrderService::SkuGetMethod).size(), calls);
}

void tst_OrderDownloadRequests::skuAnswerWithoutSkuLeavesCacheAlone()
{
    ZekWareSkuGet request;
    // No attributes were set for this id, so the answer has no sku. That still counts as success,
    // with empty attributes.
    request.SetSkuId(3900002);

    QVERIFY(request.GetAttributesCached(5000));
    QVERIFY(request.GetAttributes().isEmpty());
    QVERIFY(request.GetAttributesCached(5000));

    // Two calls for two requests: the empty result was not cached, so attributes that are added
    // later can still be found.
    QCOMPARE(m_env.Gateway().CallsOf(FakeOrderService::SkuGetMethod).size(), 2);
}

void tst_OrderDownloadRequests::orderStateReportsStateAndWaybill_data()
{
    QTest::addColumn<QString>("logisticsId");
    QTest::addColumn<int>("fields");
    // The company id comes in as text and is reported as a number; text that is no number, and
    // empty text, give -1.
    QTest::addColumn<int>("reported");
    QTest::newRow("company 467") << QStringLiteral("467") << 1 << 467;
    QTest::newRow("abc") << QStringLiteral("abc") << 1 << -1;
    QTest::newRow("none") << QString() << 1 << -1;
    // 9 asks for the state and the remark together, but the result is reported through the state
    // signal alone.
    QTest::newRow("fields 9 through the state branch") << QStringLiteral("467") << 9 << 467;
}

void tst_OrderDownloadRequests::orderStateReportsStateAndWaybill()
{
    QFETCH(QString, logisticsId);
    QFETCH(int, fields);
    QFETCH(int, reported);
    FakeOrderService::Order order = OrderIn(kFirstOrder, QStringLiteral("WAIT_GOODS_RECEIVE_CONFIRM"));
    order.fields.insert("logistics_id", logisticsId);
    order.fields.insert("waybill", QStringLiteral("JD0001"));
    m_env.Orders().AddOrder(order);
    ZekGetOrderInfo request;
    // Both spies are needed: one for the signal that must come, the other to show that the remark
    // signal stays away.
    QSignalSpy states(&request, &ZekGetOrderInfo::GetOrderStateFinishedSignals);
    QSignalSpy remarks(&request, &ZekGetOrderInfo::GetOrderRemarkFinishedSignal);
    request.SetOrderId(kFirstOrder);
    request.SetFields(fields);

    request.StartRequest();

    // StartRequest does not wait for the answer. The spy runs the event loop until the signal
    // comes, or gives up after 5000 ms.
    QVERIFY(states.wait(5000));
    QCOMPARE(states.first().at(0).toLongLong(), kFirstOrder);
    // The state is reported as its bit, not its place in the list: WAIT_GOODS_RECEIVE_CONFIRM is
    // the fourth name and so 8.
    QCOMPARE(states.first().at(1).toInt(), 8);
    QCOMPARE(states.first().at(2).toInt(), reported);
    QCOMPARE(states.first().at(3).toString(), QStringLiteral("JD0001"));
    QCOMPARE(remarks.size(), 0);
}

void tst_OrderDownloadRequests::orderRemarkReportsRemark()
{
    FakeOrderService::Order order = OrderIn(kFirstOrder, QStringLiteral("FINISHED_L"));
    order.fields.insert("vender_remark", QStringLiteral("周末发货"));
    m_env.Orders().AddOrder(order);
    ZekGetOrderInfo request;
    QSignalSpy remarks(&request, &ZekGetOrderInfo::GetOrderRemarkFinishedSignal);
    request.SetFields(ZekGetOrderInfo::SellerRemark);
    request.SetOrderId(kFirstOrder);
    request.StartRequest();
    QVERIFY(remarks.wait(5000));
    QCOMPARE(remarks.first(), (QList<QVariant>{true, kFirstOrder, QStringLiteral("周末发货")}));

    m_env.Orders().Failures().Fail(FakeOrderService::OrderGetMethod, "3", QStringLiteral("系统繁忙"));
    // The same object runs again without a new SetOrderId, so the order info request keeps its id,
    // unlike the print data request.
    request.StartRequest();
    QVERIFY(remarks.wait(5000));

    // The failure is reported with the order id and an empty remark, so the remark of the first
    // run is not passed on again.
    QCOMPARE(remarks.last(), (QList<QVariant>{false, kFirstOrder, QString()}));
}

void tst_OrderDownloadRequests::stalledDownloadIsFailure()
{
    m_env.Orders().AddWaitingOrders(1, kFirstOrder);
    m_env.Orders().Failures().Stall(FakeOrderService::OrderGetMethod);
    ZekOrderDownload request;
    request.SetOrderId(kFirstOrder);

    // The call gets no answer and returns false once its 300 ms are over, which also keeps the
    // test short.
    QVERIFY(!request.StartSyncRequest(300));

    // After a time-out there is no order data at all, and the error text is set so a caller can
    // tell the reason.
    QVERIFY(request.GetOrderInfo().isNull());
    QVERIFY(!request.GetErrorMsg().isEmpty());
}

QTEST_GUILESS_MAIN(tst_OrderDownloadRequests)
#include "tst_OrderDownloadRequests.moc"
