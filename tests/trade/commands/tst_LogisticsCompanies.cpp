/*
 * Checks how the merchant's chosen delivery companies and the rest of the platform's list are
 * fetched, stored and changed. An update asks for the merchant's list first and the platform's
 * list second, then refills the map shared through HubnestHelp. Adding, deleting and setting the
 * default build on the stored lists, so those tests begin with an update. The local lists are read
 * back through static methods of LogisticsCompanies.
 */
#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/commands/LogisticsCompanies.h"
#include "common/utils/HubnestHelp.h"
#include "trade/TradeRequestEnv.h"

#include <QSignalSpy>
#include <QtTest>

using Zentrova::test::FakeOrderService;
using Zentrova::test::TradeRequestEnv;
using Zentrova::utils::entity::CompanyCustomEntityPtr;
using Zentrova::utils::entity::DeliveryCompanyEntityPtr;
using namespace Zentrova::trade;

namespace {

const int kDemoExpress = 1001;

QList<int> ChosenIds()
{
    QList<int> ids;
    for (const CompanyCustomEntityPtr &company : LogisticsCompanies::Chosen())
        ids << company->GetLogisticsId();
    // Sorted, so that the comparisons do not depend on the order in which the companies are read.
    std::sort(ids.begin(), ids.end());
    return ids;
}

} // namespace

class tst_LogisticsCompanies : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void updateStoresBothListsAndFillsTheSharedMap();
    void merchantListErrorEndsTheUpdate();
    void defaultStaysAfterAnUpdate();
    void addedCompanyIsChosenAfterTheUpdate();
    void deleteRemovesTheLocalRow_data();
    void deleteRemovesTheLocalRow();

private:
    // Updates both lists and answers the error text.
    QString Update();

    TradeRequestEnv m_env;
    // One object serves all the tests. Only the environment is reset between them.
    LogisticsCompanies m_companies;
};

void tst_LogisticsCompanies::initTestCase()
{
    QVERIFY(m_env.Start());
}

void tst_LogisticsCompanies::init()
{
    QVERIFY(m_env.Reset());
}

// An empty answer means success. A timeout gives a text of its own, so it cannot pass for success.
QString tst_LogisticsCompanies::Update()
{
    QSignalSpy updated(&m_companies, &LogisticsCompanies::Updated);
    m_companies.Update();
    if (!updated.wait(5000))
        return QStringLiteral("no end");
    return updated.first().at(0).toString();
}

void tst_LogisticsCompanies::updateStoresBothListsAndFillsTheSharedMap()
{
    // An id the merchant does not have is put in first. It has to be gone afterwards, which shows
    // that the update replaces the entries instead of adding to them.
    Zentrova::utils::HubnestHelp::Instance()->GetLogisticsInfo().insert(9, LOGISTICS_INFO());

    QCOMPARE(Update(), QString());

    QCOMPARE(ChosenIds(), (QList<int>{kDemoExpress, 2087, 3002}));
    QCOMPARE(LogisticsCompanies::Unchosen().size(), 27);
    const auto &map = Zentrova::utils::HubnestHelp::Instance()->GetLogisticsInfo();
    QCOMPARE(map.keys(), (QList<int>{kDemoExpress, 2087, 3002}));
    QCOMPARE(map.value(2087).logisticsName, QStringLiteral("岚港快递"));
    QVERIFY(map.value(2087).agreeFlag);
}

void tst_LogisticsCompanies::merchantListErrorEndsTheUpdate()
{
    m_env.Orders().Failures().Fail(FakeOrderService::MerchantCompaniesMethod, "9", QStringLiteral("系统繁忙"));

    QCOMPARE(Update(), QStringLiteral("系统繁忙"));

    // The error comes from the first of the two requests, so the second is not made and nothing is
    // stored.
    QVERIFY(m_env.Gateway().CallsOf(FakeOrderService::PlatformCompaniesMethod).isEmpty());
    QVERIFY(ChosenIds().isEmpty());
}

void tst_LogisticsCompanies::defaultStaysAfterAnUpdate()
{
    QCOMPARE(Update(), QString());
    // The default is set between two updates, so it would be lost here if storing the lists again
    // cleared it.
    QVERIFY(m_companies.SetDefault(kDemoExpress));

    QCOMPARE(Update(), QString());

    int defaultId = 0;
    QVERIFY(Zentrova::database::TradeDatabaseMgr::Instance()->GetTradeDb()->GetDefaultCompanyId(defaultId));
    QCOMPARE(defaultId, kDemoExpress);
}

void tst_LogisticsCompanies::addedCompanyIsChosenAfterTheUpdate()
{
    QCOMPARE(Update(), QString());
    QString error;

    // The company comes from the unchosen list, which the first update filled. The second update
    // moves it: it is then among the chosen, and looking it up as unchosen gives null.
    QVERIFY(m_companies.Add(LogisticsCompanies::UnchosenCompany(3005), error));
    QCOMPARE(Update(), QString());

    QVERIFY(ChosenIds().contains(3005));
    QVERIFY(!LogisticsCompanies::UnchosenCompany(3005));
}

void tst_LogisticsCompanies::deleteRemovesTheLocalRow_data()
{
    QTest::addColumn<bool>("goneOnPlatform");
    QTest::addColumn<bool>("platformFails");
    QTest::addColumn<bool>("ok");
    QTest::newRow("listed") << false << false << true;
    // A company the platform no longer lists counts as deleted: the call succeeds, the error stays
    // empty and the local row goes.
    QTest::newRow("not listed any more (10800011)") << true << false << true;
    QTest::newRow("refused") << false << true << false;
}

void tst_LogisticsCompanies::deleteRemovesTheLocalRow()
{
    QFETCH(bool, goneOnPlatform);
    QFETCH(bool, platformFails);
    QFETCH(bool, ok);
    // The update has to come before the platform is changed, or company 3002 would not be stored
    // and there would be nothing to delete.
    QCOMPARE(Update(), QString());
    if (goneOnPlatform)
        m_env.Orders().Logistics().SetMerchantCompanies({});
    if (platformFails)
        m_env.Orders().Failures().Fail(FakeOrderService::DeleteCompanyMethod, "9", QStringLiteral("系统繁忙"));
    QString error;

    QCOMPARE(m_companies.Delete(3002, error), ok);

    QCOMPARE(error, ok ? QString() : QStringLiteral("系统繁忙"));
    // The database row and the shared map entry go together. When the platform refuses, both stay.
    QCOMPARE(ChosenIds().contains(3002), !ok);
    QCOMPARE(Zentrova::utils::HubnestHelp::Instance()->GetLogisticsInfo().contains(3002), !ok);
}

QTEST_GUILESS_MAIN(tst_LogisticsCompanies)
#include "tst_LogisticsCompanies.moc"
