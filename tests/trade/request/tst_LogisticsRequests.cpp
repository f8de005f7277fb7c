/*
 * Checks the requests that fetch the merchant's and the platform's delivery companies, and those
 * that add and delete one. The two list requests write what they get to the trade database, so
 * their tests read the tables back after the run and use SQL triggers to make a write fail. The
 * return value, the signal and the error text are checked separately, because they do not always
 * agree: a list run can return true and still report an error. Each test starts from a reset
 * environment and plants its answers, stored rows and triggers before the run.
 */
#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/request/ZekAddDeliveryCompany.h"
#include "TradePlugin/request/ZekDeleteDeliveryCompany.h"
#include "TradePlugin/request/ZekDeliveryLogisticsGet.h"
#include "TradePlugin/request/ZekGetAllDeliveryCompany.h"
#include "support/FakeApiCall.h"
#include "support/LogCapture.h"
#include "trade/TradeRequestEnv.h"

#include <QSignalSpy>
#include <QtTest>

using Zentrova::database::TradeDatabaseMgr;
using Zentrova::test::FakeApiReply;
using Zentrova::test::FakeLogisticsService;
using Zentrova::test::FakeOrderService;
using Zentrova::test::LogCapture;
using Zentrova::test::TradeRequestEnv;
using Zentrova::utils::entity::CompanyCustomEntity;
using Zentrova::utils::entity::CompanyCustomEntityPtr;
using Zentrova::utils::entity::DeliveryCompanyEntity;
using Zentrova::utils::entity::DeliveryCompanyEntityPtr;
using namespace Zentrova::trade;

namespace {

// Keyed by logistics id, so two rows with the same id would count as one. The list is loaded from
// the database on each call and shows what was really stored.
QMap<int, CompanyCustomEntityPtr> StoredCompanies()
{
    QList<CompanyCustomEntityPtr> companies;
    TradeDatabaseMgr::Instance()->GetTradeDb()->LoadCompanyCustoms(companies);
    QMap<int, CompanyCustomEntityPtr> byId;
    for (const CompanyCustomEntityPtr &company : companies)
        byId.insert(company->GetLogisticsId(), company);
    return byId;
}

int StoredPlatformCompanies()
{
    QList<DeliveryCompanyEntityPtr> companies;
    TradeDatabaseMgr::Instance()->GetTradeDb()->LoadDeliveryCompanies(companies);
    return companies.size();
}

// One company stored before the answer, to see whether the answer replaced it.
void StoreOneCompany()
{
    CompanyCustomEntityPtr company(new CompanyCustomEntity);
    // 55 is none of the ids the fake lists (1001, 2087 and 3002). The count afterwards therefore
    // tells the cases apart: 3 means replaced, 4 would mean added to, and 1 means left alone.
    company->SetLogisticsId(55);
    company->SetLogisticsName(QStringLiteral("旧快递"));
    // QVERIFY returns only from this helper. The test is then marked as failed, but the calling
    // function goes on.
    QVERIFY(TradeDatabaseMgr::Instance()->GetTradeDb()->SaveCompanyCustoms({company}));
}

// The remark is left unset, to show that the add request sends it as an empty string. The id 7
// comes back in the JSON and in the log line.
DeliveryCompanyEntityPtr CompanyA()
{
    DeliveryCompanyEntityPtr company(new DeliveryCompanyEntity);
    company->SetId(7);
    company->SetName(QStringLiteral("A"));
    company->SetSort(QStringLiteral("3"));
    return company;
}

} // namespace

class tst_LogisticsRequests : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void merchantListAnswers_data();
    void merchantListAnswers();
    void platformListAnswers_data();
    void platformListAnswers();
    void addSendsKeysInOrder();
    void addAnswers_data();
    void addAnswers();
    void deleteOfAnUnlistedCompanyGivesItsCode();

private:
    // Gives access to the fake gateway, the order service with its planned failures, and the
    // database that the triggers are created in.
    TradeRequestEnv m_env;
};

void tst_LogisticsRequests::initTestCase()
{
    QVERIFY(m_env.Start());
}

void tst_LogisticsRequests::init()
{
    QVERIFY(m_env.Reset());
}

void tst_LogisticsRequests::merchantListAnswers_data()
{
    // In the stored column 3 means that the fake's list took the place of the company stored
    // before, and 1 that this company is still there alone.
    QTest::addColumn<QByteArray>("members");
    QTest::addColumn<bool>("failSave");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("stored");
    QTest::newRow("the fake's three") << QByteArray() << false << true << QString() << 3;
    // An empty list is a success with an error text, and it does not clear the table: the earlier
    // company stays.
    QTest::newRow("empty list") << QByteArray("{\"logistics_companies\":{\"logistics_list\":[]}}") << false << true
                                << QStringLiteral("物流信息为空！") << 1;
    // logistics_companies must be an object holding logistics_list. An array in its place fails
    // the run and leaves the table as it was.
    QTest::newRow("companies no object") << QByteArray("{\"logistics_companies\":[]}") << false << false
                                         << QStringLiteral("解析物流信息失败！") << 1;
    // A failed write does not fail the run, which still returns true; only the signal's text tells
    // of it. The earlier company must survive the failed write.
    QTest::newRow("save fails") << QByteArray() << true << true << QStringLiteral("物流信息保存失败！") << 1;
}

void tst_LogisticsRequests::merchantListAnswers()
{
    QFETCH(QByteArray, members);
    QFETCH(bool, failSave);
    QFETCH(bool, ok);
    QFETCH(QString, error);
    QFETCH(int, stored);
    // Has to come before the trigger below is created, since that trigger would refuse this row
    // too.
    StoreOneCompany();
    if (!members.isEmpty())
        m_env.Gateway().On(FakeOrderService::MerchantCompaniesMethod,
                           FakeApiReply::Response("delivery_logistics_get_response", members));
    // RAISE(ABORT) in a BEFORE INSERT trigger makes SQLite refuse each insert into the table,
    // while reading and deleting still work.
    if (failSave)
        QVERIFY(m_env.Db().Exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON company_custom "
                                               "BEGIN SELECT RAISE(ABORT, 'full'); END")));
    ZekDeliveryLogisticsGet request;
    QSignalSpy finished(&request, &ZekDeliveryLogisticsGet::LogisticsGetFinished);

    QCOMPARE(request.StartSyncRequest(5000), ok);

    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().at(0).toString(), error);
    const QMap<int, CompanyCustomEntityPtr> companies = StoredCompanies();
    QCOMPARE(companies.size(), stored);
    // Only the row with the fake's own list can be checked in detail, as the other rows leave just
    // company 55, which has none of these ids.
    if (stored == 3) {
        QVERIFY(companies.value(1001)->GetAgreeFlag());
        QCOMPARE(companies.value(2087)->GetLogisticsName(), QStringLiteral("岚港快递"));
        QVERIFY(!companies.value(3002)->GetAgreeFlag());
    }
}

void tst_LogisticsRequests::platformListAnswers_data()
{
    // ok is the return value of the run and success the flag in the signal. They are separate
    // columns because they differ when the save fails.
    QTest::addColumn<QByteArray>("members");
    QTest::addColumn<bool>("failSave");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("success");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("stored");
    QTest::newRow("the fake's thirty") << QByteArray() << false << true << true << QString() << 30;
    // The platform list must be an array, the other way round from the merchant list, where an
    // array is the wrong kind.
    QTest::newRow("companies an object") << QByteArray("{\"delivery_companies\":{}}") << false << false << false
                                         << QStringLiteral("解析物流信息失败。") << 0;
    // An empty list counts as success in both the return value and the signal, though an error
    // text is set.
    QTest::newRow("empty list") << QByteArray("{\"delivery_companies\":[]}") << false << true << true
                                << QStringLiteral("物流信息为空。") << 0;
    // The run returns true because the answer was good, while the signal says false because
    // nothing could be stored.
    QTest::newRow("save fails") << QByteArray() << true << true << false << QStringLiteral("物流信息保存失败。") << 0;
}

void tst_LogisticsRequests::platformListAnswers()
{
    QFETCH(QByteArray, members);
    QFETCH(bool, failSave);
    QFETCH(bool, ok);
    QFETCH(bool, success);
    QFETCH(QString, error);
    QFETCH(int, stored);
    if (!members.isEmpty())
        m_env.Gateway().On(FakeOrderService::PlatformCompaniesMethod,
                           FakeApiReply::Response("vender_delivery_all_company_response", members));
    if (failSave)
        QVERIFY(m_env.Db().Exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON delivery_company "
                                               "BEGIN SELECT RAISE(ABORT, 'full'); END")));
    ZekGetAllDeliveryCompany request;
    QSignalSpy finished(&request, &ZekGetAllDeliveryCompany::signalGetAllFinished);

    QCOMPARE(request.StartSyncRequest(5000), ok);

    QCOMPARE(finished.size(), 1);
    // Compared with success, not with ok; using the return value here would break the row whose
    // save fails.
    QCOMPARE(finished.first().at(0).toBool(), success);
    QCOMPARE(request.GetErrorMsg(), error);
    // No company is stored in this test before the run, so 0 means that the run wrote nothing.
    QCOMPARE(StoredPlatformCompanies(), stored);
}

void tst_LogisticsRequests::addSendsKeysInOrder()
{
    ZekAddDeliveryCompany request;
    request.SetCompany(CompanyA());

    // The result is left unchecked here, as this test is only about the text that was sent;
    // addAnswers covers the results.
    request.StartSyncRequest(5000);

    // The keys stand in alphabetical order, the id goes out as a string, and the unset remark is
    // sent as "" and not left out.
    QCOMPARE(m_env.Gateway().LastCall().paramJson,
             QByteArray("{\"delivery_company_id\":\"7\",\"name\":\"A\",\"remark\":\"\",\"sort\":\"3\"}"));
}

void tst_LogisticsRequests::addAnswers_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("stall");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("logged");
    // The response object alone is enough for success; a missing code is not taken as an error.
    QTest::newRow("object without code")
        << QByteArray("{\"add_vender_delivery_company_response\":{}}") << false << true << QString() << false;
    // Without the expected object the run fails silently: there is no error text and no log line.
    // Only the return value and the signal show it.
    QTest::newRow("no object") << QByteArray("{\"other_response\":{}}") << false << false << QString() << false;
    // A code other than success gives a fixed text, whereas in the next row the zh_desc of the
    // error object is used as it is.
    QTest::newRow("another code") << QByteArray("{\"add_vender_delivery_company_response\":{\"code\":5}}") << false
                                  << false << QStringLiteral("添加物流公司失败。") << true;
    QTest::newRow("error object") << QByteArray("{\"error_response\":{\"code\":\"66\",\"zh_desc\":\"不可添加\"}}")
                                  << false << false << QStringLiteral("不可添加") << true;
    QTest::newRow("time-out") << QByteArray() << true << false << QStringLiteral("outtime") << true;
}

void tst_LogisticsRequests::addAnswers()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, stall);
    QFETCH(bool, ok);
    QFETCH(QString, error);
    QFETCH(bool, logged);
    LogCapture log;
    // A stalled method never gets an answer to read, so the answer column stays empty in that row
    // and nothing is planted.
    if (stall)
        m_env.Orders().Failures().Stall(FakeOrderService::AddCompanyMethod);
    else
        m_env.Gateway().On(FakeOrderService::AddCompanyMethod, FakeApiReply::Json(answer));
    ZekAddDeliveryCompany request;
    request.SetDeliveryCompany(CompanyA());
    QSignalSpy finished(&request, &ZekAddDeliveryCompany::signalAddFinished);

    // The stalled row waits its whole time limit, so it gets just 300 ms. The rows that are
    // answered have 5000 ms to spare.
    QCOMPARE(request.StartSyncRequest(stall ? 300 : 5000), ok);

    // The signal must come exactly once in each row, the timed-out one included, or a receiver
    // would wait for ever or act twice.
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().at(0).toBool(), ok);
    QCOMPARE(request.GetErrorMsg(), error);
    // Only the start of the line is given, since the reason after it differs from row to row.
    // Comparing with logged also checks that the line is absent where it should be.
    QCOMPARE(log.Has("ERROR", "trade", QStringLiteral("添加物流公司失败，物流公司ID：7, 原因：")), logged);
}

void tst_LogisticsRequests::deleteOfAnUnlistedCompanyGivesItsCode()
{
    ZekDeleteDeliveryCompany request;
    request.m_nDeliveryCompanyId = 1001;
    // Takes company 1001 off the list, so that the same request sent again names a company that is
    // no longer there.
    QVERIFY(request.StartSyncRequest(5000));
    // Created after the first run on purpose, so the count of one below covers the second run
    // alone.
    QSignalSpy finished(&request, &ZekDeleteDeliveryCompany::signalDeleteFinished);

    QVERIFY(!request.StartSyncRequest(5000));

    QCOMPARE(finished.size(), 1);
    QVERIFY(!finished.first().at(0).toBool());
    // The code constant is a plain char string and must be converted before it can be compared
    // with the QString of the request.
    QCOMPARE(request.GetErrorCode(), QString::fromLatin1(FakeLogisticsService::NotListedCode));
    QCOMPARE(m_env.Gateway().LastCall().paramJson, QByteArray("{\"delivery_company_id\":\"1001\"}"));
}

QTEST_GUILESS_MAIN(tst_LogisticsRequests)
#include "tst_LogisticsRequests.moc"
