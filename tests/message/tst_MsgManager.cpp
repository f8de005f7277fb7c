/*
 * Checks the tables of categories, message items and service numbers that MsgManager builds from
 * the replies of a fake message service. A test scripts the service first (delays, extra rows,
 * replaced replies), then takes a manager from the shared fixture, lets it load and reads its
 * getters. What should shape the first load is set before FreshManager. The refresh tests change
 * the script after that load and spy on the query and on the manager, because a reply can succeed
 * in the query and still be dropped by the manager.
 */
#include "MsgFixture.h"

#include "message/request/MsgCategoryQuery.h"
#include "message/request/MsgServernoQuery.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

using Zentrova::message::MsgCategoryQuery;
using Zentrova::message::MsgManager;
using Zentrova::message::MsgQueryBase;
using Zentrova::message::MsgServernoQuery;
using Zentrova::test::FakeApiReply;
using Zentrova::test::FakeMessageService;
using Zentrova::test::MsgFixture;
using MsgType = MsgManager::MsgType;

// QtTest stores table cells by meta type, so the reply column of failedReplyKeepsTables needs this
// declaration.
Q_DECLARE_METATYPE(FakeApiReply)

class tst_MsgManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void tablesFillFromTheReplies();
    void namesAndLookupsBeforeTheReplies();
    void laterCategoryWithTheSameNameWins();
    void unfollowedServiceNumberIsFoundOnlyById();
    void servicenoIdTextIsReadAsNumber_data();
    void servicenoIdTextIsReadAsNumber();
    void clientReplyForAnotherTypeIsIgnored();
    void slowItemQueryDelaysTheOthers();
    void failedItemQueryLeavesCategoryEmpty();
    void failedReplyKeepsTables_data();
    void failedReplyKeepsTables();
    void refreshClearsCategoriesUntilTheReply();

private:
    // One fixture serves the whole run: initTestCase starts it once, and init resets it before
    // every test and every data row.
    MsgFixture m_fx;
};

void tst_MsgManager::initTestCase()
{
    // A failure here makes QtTest skip all the tests, so none of them runs against a service that
    // did not start.
    QVERIFY(m_fx.Start());
}

void tst_MsgManager::init()
{
    m_fx.Reset();
}

void tst_MsgManager::tablesFillFromTheReplies()
{
    MsgManager *manager = m_fx.FreshManager();
    QVERIFY(m_fx.WaitUntilReady(manager));

    // Type 1 lists the client categories, type 2 the followed service numbers. The info list below
    // holds two service numbers, yet only one name appears here, since 营销助手 is not followed. An
    // unknown type gives an empty list.
    QCOMPARE(manager->GetCategoryByParent(MsgType(1)), QStringList({"岚港官方", "交易消息", "插件中心"}));
    QCOMPARE(manager->GetCategoryByParent(MsgType(2)), QStringList({"物流助手"}));
    QVERIFY(manager->GetCategoryByParent(MsgType(3)).isEmpty());
    QCOMPARE(manager->GetCategoryNameMap().value(QStringLiteral("交易消息")), QStringLiteral("qx_order"));
    QCOMPARE(manager->QueryCategoryNameByIdentity(QStringLiteral("plugin_center")), QStringLiteral("插件中心"));
    // An unknown identity gives a null string, which is stricter than an empty one.
    QVERIFY(manager->QueryCategoryNameByIdentity(QStringLiteral("nothing")).isNull());
    QCOMPARE(manager->QueryServernoNameById(QStringLiteral("501")), QStringLiteral("物流助手"));
    QCOMPARE(manager->GetServernoInfoList().size(), 2);
    QCOMPARE(manager->GetCategoryInfoList().size(), 3);
    for (const auto &info : manager->GetCategoryInfoList()) {
        QCOMPARE(info->message_items.size(), 1);
        // The item identity is derived from its category, so qx_order must hold "qx_order-item".
        // Items filed under the wrong category would show up here.
        QCOMPARE(info->message_items.first()->messageIdentity, info->category_identity + QStringLiteral("-item"));
        QCOMPARE(info->message_reminds.size(), 1);
    }
    QCOMPARE(manager->GetMsgsCategoryMap().value(MsgManager::MsgBaseEntity::MSG_CATEGORY_OFFICIAL),
             QStringLiteral("岚港官方"));
    QCOMPARE(manager->GetMsgsCategoryMap().value(MsgManager::MsgBaseEntity::MSG_CATEGORY_TRADE),
             QStringLiteral("交易消息"));
    QCOMPARE(manager->GetOrderStateMap().value(MsgManager::MsgBaseEntity::ORDER_STATE_DELETED), QStringLiteral("删除"));
    QCOMPARE(manager->GetOrderStateMap().value(MsgManager::MsgBaseEntity::ORDER_STATE_LOCKED), QStringLiteral("锁定"));
    QCOMPARE(manager->GetCountPerPage(), 10);
    // One items request goes out per category: three categories, three calls.
    QCOMPARE(m_fx.Server().CallsOf(FakeMessageService::ItemsMethod).size(), 3);
}

void tst_MsgManager::namesAndLookupsBeforeTheReplies()
{
    // Holding both replies back for 300 ms keeps the tables empty while the checks below run.
    m_fx.Service().SetDelay(FakeMessageService::ClientCategoryMethod, 300);
    m_fx.Service().SetDelay(FakeMessageService::ServernoMethod, 300);
    MsgManager *manager = m_fx.FreshManager();

    QVERIFY(manager->GetCategoryByParent(MsgType(1)).isEmpty());
    QVERIFY(manager->GetCategoryByParent(MsgType(2)).isEmpty());
    QVERIFY(manager->QueryServernoNameById(QStringLiteral("501")).isNull());
    int count = -1;
    // Totals work without any known category and give 0. The count by name needs the table: it
    // fails and leaves its output alone. Starting from -1 tells a written 0 from an untouched
    // value.
    QVERIFY(manager->GetUnReadMsgCount(count));
    QCOMPARE(count, 0);
    count = -1;
    QVERIFY(manager->GetUnReadServiceNoMsgCount(count));
    QCOMPARE(count, 0);
    count = -1;
    QVERIFY(!manager->GetUnReadMsgCount(QStringLiteral("交易消息"), count));
    QCOMPARE(count, -1);
    QVERIFY(m_fx.WaitUntilReady(manager));
    // The same call that failed above succeeds once the name is in the table.
    QVERIFY(manager->GetUnReadMsgCount(QStringLiteral("交易消息"), count));
}

void tst_MsgManager::laterCategoryWithTheSameNameWins()
{
    // The service already has 交易消息 under qx_order, so this adds a second identity with the same
    // name.
    m_fx.Service().AddCategory(FakeMessageService::SimpleCategory(4, QStringLiteral("qx_order2"), QStringLiteral("交易消息"), 0));
    MsgManager *manager = m_fx.FreshManager();
    QVERIFY(m_fx.WaitUntilReady(manager));

    // The map is keyed by name, so four categories leave three entries and the later identity
    // replaces the earlier one. The list by type keeps all four, and the lookup by identity still
    // finds the replaced qx_order.
    QCOMPARE(manager->GetCategoryNameMap().value(QStringLiteral("交易消息")), QStringLiteral("qx_order2"));
    QCOMPARE(manager->GetCategoryNameMap().size(), 3);
    QCOMPARE(manager->GetCategoryByParent(MsgType(1)).size(), 4);
    QCOMPARE(manager->QueryCategoryNameByIdentity(QStringLiteral("qx_order")), QStringLiteral("交易消息"));
}

void tst_MsgManager::unfollowedServiceNumberIsFoundOnlyById()
{
    MsgManager *manager = m_fx.FreshManager();
    QVERIFY(m_fx.WaitUntilReady(manager));

    // The id lookup covers service numbers that are not followed. Calls that take a name accept
    // followed ones only, so 营销助手 is refused below and count stays at -1.
    QCOMPARE(manager->QueryServernoNameById(QStringLiteral("502")), QStringLiteral("营销助手"));
    QVERIFY(!manager->GetCategoryByParent(MsgType(2)).contains(QStringLiteral("营销助手")));
    int count = -1;
    QVERIFY(!manager->GetUnReadServiceNoMsgCount(QStringLiteral("营销助手"), count));
    QCOMPARE(count, -1);
    QList<MsgManager::ServiceNoMsgEntityPtr> msgs;
    QVERIFY(!manager->GetServiceNoMsgs(msgs, QStringLiteral("营销助手"), 0));
    QVERIFY(manager->GetServiceNoMsgs(msgs, QStringLiteral("物流助手"), 0));
}

void tst_MsgManager::servicenoIdTextIsReadAsNumber_data()
{
    QTest::addColumn<bool>("withIdZero");
    QTest::addColumn<QString>("name");
    // The text "abc" is looked up as number 0. Without such a service number the result is null;
    // with it, its name 零号 comes back.
    QTest::newRow("no service number 0") << false << QString();
    QTest::newRow("service number 0") << true << QStringLiteral("零号");
}

void tst_MsgManager::servicenoIdTextIsReadAsNumber()
{
    QFETCH(bool, withIdZero);
    QFETCH(QString, name);
    if (withIdZero)
        m_fx.Service().AddServiceNo(FakeMessageService::SimpleServiceNo(0, QStringLiteral("零号"), false));
    MsgManager *manager = m_fx.FreshManager();
    QVERIFY(m_fx.WaitUntilReady(manager));

    QCOMPARE(manager->QueryServernoNameById(QStringLiteral("abc")), name);
    // QCOMPARE treats a null and an empty QString as equal, so null is checked separately.
    QCOMPARE(manager->QueryServernoNameById(QStringLiteral("abc")).isNull(), !withIdZero);
}

void tst_MsgManager::clientReplyForAnotherTypeIsIgnored()
{
    MsgManager *manager = m_fx.FreshManager();
    QVERIFY(m_fx.WaitUntilReady(manager));
    // The manager's own query object is reached as its child, to watch its signal and alter its
    // type.
    auto *query = manager->findChild<MsgCategoryQuery *>();
    QVERIFY(query);
    QSignalSpy replied(query, &MsgQueryBase::requestFinished);
    QSignalSpy finished(manager, &MsgManager::GetMsgCategoryFinished);

    manager->RefreshMsgCategory();
    // The type changes after the refresh has started the request and before the event loop
    // delivers the reply, so the reply finds a query of type 2 instead of 1.
    query->messageType = 2;

    QVERIFY(replied.wait());
    // The query itself reports success. The manager drops the result, so it emits nothing and its
    // tables stay as empty as the refresh left them.
    QCOMPARE(replied.first().first().toBool(), true);
    QCOMPARE(finished.count(), 0);
    QVERIFY(manager->GetCategoryByParent(MsgType(1)).isEmpty());
    QVERIFY(manager->GetCategoryNameMap().isEmpty());
    // The manager did not take over the ignored results, so the test frees them.
    qDeleteAll(query->categoryInfos);
}

void tst_MsgManager::slowItemQueryDelaysTheOthers()
{
    m_fx.Service().SetItemsDelay(QStringLiteral("qx_official"), 600);
    // The clock starts before the manager exists, so the 600 ms of the slow reply fall inside the
    // measured time.
    QElapsedTimer clock;
    clock.start();
    MsgManager *manager = m_fx.FreshManager();

    QVERIFY(m_fx.WaitUntilReady(manager));

    QVERIFY(clock.elapsed() >= 600);
    QStringList asked;
    for (const auto &call : m_fx.Server().CallsOf(FakeMessageService::ItemsMethod))
        asked << FakeMessageService::ParamValue(call, QStringLiteral("category_identity"));
    // The items are asked for in category order, and the slow first category does not cost the
    // later ones their requests.
    QCOMPARE(asked, QStringList({"qx_official", "qx_order", "plugin_center"}));
    for (const auto &info : manager->GetCategoryInfoList())
        QCOMPARE(info->message_items.size(), 1);
    QCOMPARE(manager->GetCategoryByParent(MsgType(1)).size(), 3);
}

void tst_MsgManager::failedItemQueryLeavesCategoryEmpty()
{
    m_fx.Service().Override(FakeMessageService::ItemsMethod, FakeMessageService::CodeReply(FakeMessageService::ItemsMethod, 9));
    MsgManager *manager = m_fx.FreshManager();
    QSignalSpy serviceNos(manager, &MsgManager::GetServerNoInfoFinished);

    // Code 9 answers every items request, yet all three are sent: one failure does not end the
    // round.
    QTRY_COMPARE(m_fx.Server().CallsOf(FakeMessageService::ItemsMethod).size(), 3);
    QTRY_VERIFY(!serviceNos.isEmpty());

    // Categories whose items failed stay listed, just without items and reminds.
    QCOMPARE(manager->GetCategoryInfoList().size(), 3);
    for (const auto &info : manager->GetCategoryInfoList()) {
        QVERIFY(info->message_items.isEmpty());
        QVERIFY(info->message_reminds.isEmpty());
    }
}

void tst_MsgManager::failedReplyKeepsTables_data()
{
    QTest::addColumn<FakeApiReply>("reply");
    // The rows cover JSON without a response object, a non-zero code, an empty body and an error
    // object.
    QTest::newRow("no response object") << FakeApiReply::Json("{\"code\":0}");
    QTest::newRow("code 4") << FakeMessageService::CodeReply(FakeMessageService::ServernoMethod, 4);
    QTest::newRow("empty") << FakeApiReply::Empty();
    QTest::newRow("error object") << FakeApiReply::Error("-1", QStringLiteral("网络错误"));
}

void tst_MsgManager::failedReplyKeepsTables()
{
    QFETCH(FakeApiReply, reply);
    MsgManager *manager = m_fx.FreshManager();
    QVERIFY(m_fx.WaitUntilReady(manager));
    auto *query = manager->findChild<MsgServernoQuery *>();
    QVERIFY(query);
    QSignalSpy replied(query, &MsgQueryBase::requestFinished);
    QSignalSpy finished(manager, &MsgManager::GetServerNoInfoFinished);
    // Replaced only after a good first load, so there are filled tables for the failed refresh to
    // keep.
    m_fx.Service().Override(FakeMessageService::ServernoMethod, reply);

    manager->RefreshServernoInfo();

    QVERIFY(replied.wait());
    QCOMPARE(replied.first().first().toBool(), false);
    // A failed reply emits no finished signal and leaves both entries in place. The category
    // refresh differs: it empties its tables before the reply.
    QCOMPARE(finished.count(), 0);
    QCOMPARE(manager->GetServernoInfoList().size(), 2);
    QCOMPARE(manager->QueryServernoNameById(QStringLiteral("501")), QStringLiteral("物流助手"));
}

void tst_MsgManager::refreshClearsCategoriesUntilTheReply()
{
    MsgManager *manager = m_fx.FreshManager();
    QVERIFY(m_fx.WaitUntilReady(manager));
    // Created after the first load, so the spy sees the refresh alone.
    QSignalSpy finished(manager, &MsgManager::GetMsgCategoryFinished);
    m_fx.Service().AddCategory(FakeMessageService::SimpleCategory(5, QStringLiteral("xitonganquan"), QStringLiteral("系统安全"), 1));

    manager->RefreshMsgCategory();
    // No event loop has run since the call, so the clearing happens inside RefreshMsgCategory
    // itself.
    QVERIFY(manager->GetCategoryNameMap().isEmpty());

    QVERIFY(finished.wait());
    QCOMPARE(manager->GetCategoryByParent(MsgType(1)).last(), QStringLiteral("系统安全"));
    QCOMPARE(manager->QueryCategoryNameByIdentity(QStringLiteral("xitonganquan")), QStringLiteral("系统安全"));
}

QTEST_GUILESS_MAIN(tst_MsgManager)

#include "tst_MsgManager.moc"
