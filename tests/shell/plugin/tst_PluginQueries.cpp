/*
 * Checks how PluginManager answers questions about categories, plug-ins and subscriptions, and how
 * its two change calls update the service and its own state. A test first fills the fake service
 * through the fixture, then calls RunChain so that the manager loads that data, and only then
 * queries or changes it. Results are read from three sides: the manager's answers, the state held
 * by the fake service, and the number of calls the fake server saw. The failure cases replace the
 * reply for one method after loading, so the earlier state is in place when the change is refused.
 */
#include "PluginManagerFixture.h"

#include "shell/plugin/PluginManager.h"

#include <QtTest>

using Zentrova::Plugin::PluginManager;
using Zentrova::test::FakeApiReply;
using Zentrova::test::FakePluginService;
using Zentrova::test::PluginManagerFixture;
using Subscriptions = QMap<int, QList<int>>;

namespace {

// Reduces records to their names in list order, so one comparison checks both which plug-ins came
// back and their order.
QStringList NamesOf(const QList<PluginManager::PluginInfoPtr> &records)
{
    QStringList names;
    for (const PluginManager::PluginInfoPtr &record : records)
        names.append(record->name);
    return names;
}

} // namespace

class tst_PluginQueries : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Gives each test a reset service and a new manager, so call counts and cached lists start
    // afresh. Seeding is left to the test, which must do it before RunChain.
    void init();
    void cleanupTestCase();

    void needVisibleLeavesOutUnsubscribedAndLimitedCategories();
    void subscribedPluginsAreAllOrNothing();
    void singleChoiceWithOnlyTestPluginsSendsNothing();
    void emptyChoiceSendsAnEmptyList();
    void failedChangeKeepsTheSubscriptions();
    void visibilityChangesSendTheWholeHiddenSet();
    void failedVisibilityChangeKeepsTheFlags();
    void secondListByNameMakesNoRequest();

private:
    // Counts the calls of one method name alone, so requests for other methods made during loading
    // do not disturb the expected numbers.
    int CallsOf(const QByteArray &method) { return m_fixture.Server().CallsOf(method).size(); }
    void SeedSingleChoiceWithTestPlugin();

    PluginManagerFixture m_fixture;
    // Set again by init() for each test. The tests do not delete it; cleanupTestCase() ends the
    // last one through DestroyInstance().
    PluginManager *m_manager = nullptr;
};

void tst_PluginQueries::initTestCase()
{
    QVERIFY(m_fixture.Start());
}

void tst_PluginQueries::init()
{
    m_fixture.ResetService();
    m_manager = m_fixture.NewManager();
    // A test plug-in file written by one test would otherwise still be on disk when the next test
    // runs its chain, and add a plug-in there.
    QFile::remove(PluginManager::GetTestPluginIniPath());
}

void tst_PluginQueries::cleanupTestCase()
{
    PluginManager::DestroyInstance();
}

void tst_PluginQueries::needVisibleLeavesOutUnsubscribedAndLimitedCategories()
{
    m_fixture.AddCategory(1, QStringLiteral("甲"));
    m_fixture.AddCategory(2, QStringLiteral("乙无订阅"));
    // Category 3 is subscribed and not hidden, so the arguments 2, 0 are what keep it out of the
    // visible list. Category 4 has 2, 1 instead and drops out through the hidden set.
    m_fixture.AddCategory(3, QStringLiteral("丙受限"), 2, 0);
    m_fixture.AddCategory(4, QStringLiteral("丁隐藏"), 2, 1);
    m_fixture.Service().SetHidden({QStringLiteral("4")});
    m_fixture.Service().SetSubscriptions({{1, {11}}, {3, {31}}, {4, {41}}});
    QVERIFY(m_fixture.RunChain());
    // With true, three of the four categories go: 2 has no subscription, 3 is limited and 4 is
    // hidden. With false, all four come back in the order they were added.
    QCOMPARE(m_manager->GetCategoryNameList(QStringLiteral("pc"), true), QStringList{QStringLiteral("甲")});
    QCOMPARE(m_manager->GetCategoryNameList(QStringLiteral("pc"), false),
             QStringList({QStringLiteral("甲"), QStringLiteral("乙无订阅"), QStringLiteral("丙受限"), QStringLiteral("丁隐藏")}));
    // The platform filter applies even when visibility is not asked for.
    QVERIFY(m_manager->GetCategoryNameList(QStringLiteral("mac"), false).isEmpty());
    QVERIFY(m_manager->IsSubscribed(1, 11));
    // Plug-in 11 is subscribed under category 1, so this shows that a subscription counts for its
    // own category and not for the plug-in everywhere.
    QVERIFY(!m_manager->IsSubscribed(2, 11));
}

void tst_PluginQueries::subscribedPluginsAreAllOrNothing()
{
    m_fixture.AddCategory(1, QStringLiteral("甲"));
    m_fixture.AddCategory(2, QStringLiteral("乙"));
    m_fixture.AddWebPlugin(5, 1, QStringLiteral("五"));
    m_fixture.AddWebPlugin(6, 2, QStringLiteral("六"));
    m_fixture.AddWebPlugin(7, 2, QStringLiteral("七"));
    // Plug-in 9 is subscribed but never added. Category 2 lists 7 before 6, the reverse of the
    // order in which they were added.
    m_fixture.Service().SetSubscriptions({{1, {5, 9}}, {2, {7, 6}}});
    QVERIFY(m_fixture.RunChain());
    // One unknown id empties the whole result: 5 exists, but because 9 cannot be found the caller
    // gets no partial list, and a single warning is raised.
    QVERIFY(m_manager->GetSubscribePlugin(QStringLiteral("甲")).isEmpty());
    QCOMPARE(m_fixture.WarningTexts(), QStringList{QStringLiteral("获取插件详细信息失败")});
    // The order is that of the subscription, 7 then 6, not that of the plug-in list.
    QCOMPARE(NamesOf(m_manager->GetSubscribePlugin(QStringLiteral("乙"))),
             QStringList({QStringLiteral("七"), QStringLiteral("六")}));
    QVERIFY(m_manager->GetSubscribePlugin(QStringLiteral("没有")).isEmpty());
}

// Prepares a category with one server plug-in, which is subscribed, and one test plug-in read from
// the local file. The file must be written before RunChain. The closing size check proves that
// both sources were merged, so a later failure is not due to the seed.
void tst_PluginQueries::SeedSingleChoiceWithTestPlugin()
{
    m_fixture.AddCategory(1, QStringLiteral("单选"), 1);
    m_fixture.AddWebPlugin(5, 1, QStringLiteral("服务器插件"));
    m_fixture.Service().SetSubscriptions({{1, {5}}});
    m_fixture.Service().AddTestApp(QStringLiteral("app-a"), QStringLiteral("s-a"), QStringLiteral("tok-a"));
    QVERIFY(m_fixture.WriteTestFile({{{QStringLiteral("Category"), QStringLiteral("单选")},
                                      {QStringLiteral("Name"), QStringLiteral("测试插件")},
                                      {QStringLiteral("DevType"), QStringLiteral("1")},
                                      {QStringLiteral("CallbackUrl"), QStringLiteral("http://127.0.0.1:1/a")},
                                      {QStringLiteral("AppKey"), QStringLiteral("app-a")},
                                      {QStringLiteral("AppSecret"), QStringLiteral("s-a")}}}));
    QVERIFY(m_fixture.RunChain());
    QCOMPARE(m_manager->GetPluginListByName(QStringLiteral("单选")).size(), 2);
}

void tst_PluginQueries::singleChoiceWithOnlyTestPluginsSendsNothing()
{
    SeedSingleChoiceWithTestPlugin();
    QVERIFY(m_manager->IsSubscribed(1, 5));
    // The choice names a plug-in that exists only locally. The call still succeeds and moves the
    // subscription from 5 to the test plug-in, but the service is not told.
    QVERIFY(m_manager->ChangeSubscribePlugin({{QStringLiteral("单选"), {QStringLiteral("测试插件")}}}));
    QCOMPARE(CallsOf(FakePluginService::SubscribeChangeMethod), 0);
    QVERIFY(!m_manager->IsSubscribed(1, 5));
    // The test plug-in from the file is known to the manager under the id -1.
    QVERIFY(m_manager->IsSubscribed(1, -1));
}

void tst_PluginQueries::emptyChoiceSendsAnEmptyList()
{
    m_fixture.AddCategory(1, QStringLiteral("甲"));
    m_fixture.AddCategory(2, QStringLiteral("乙"));
    m_fixture.AddWebPlugin(5, 1, QStringLiteral("五"));
    m_fixture.AddWebPlugin(6, 2, QStringLiteral("六"));
    m_fixture.Service().SetSubscriptions({{1, {5}}, {2, {6}}});
    QVERIFY(m_fixture.RunChain());
    m_manager->GetPluginListByName(QStringLiteral("甲"));
    // The unknown category is skipped without making the call fail. The known one with no names is
    // a real change: it clears the subscription, which differs from leaving the category out, as
    // happens to category 2.
    QVERIFY(m_manager->ChangeSubscribePlugin({{QStringLiteral("甲"), {}}, {QStringLiteral("不存在"), {QStringLiteral("五")}}}));
    QCOMPARE(CallsOf(FakePluginService::SubscribeChangeMethod), 1);
    // Category 1 stays as a key with an empty list, while category 2 keeps 6. One request was
    // enough for both facts.
    QCOMPARE(m_fixture.Service().Subscriptions(), (Subscriptions{{1, {}}, {2, {6}}}));
    QVERIFY(!m_manager->IsSubscribed(1, 5));
    QVERIFY(m_manager->IsSubscribed(2, 6));
}

void tst_PluginQueries::failedChangeKeepsTheSubscriptions()
{
    m_fixture.AddCategory(1, QStringLiteral("甲"));
    m_fixture.AddWebPlugin(5, 1, QStringLiteral("五"));
    m_fixture.AddWebPlugin(8, 1, QStringLiteral("八"));
    m_fixture.Service().SetSubscriptions({{1, {5}}});
    QVERIFY(m_fixture.RunChain());
    m_manager->GetPluginListByName(QStringLiteral("甲"));
    // Set after loading, so only the change meets the error.
    m_fixture.Server().On(FakePluginService::SubscribeChangeMethod, FakeApiReply::Error("3", QStringLiteral("拒绝")));
    QVERIFY(!m_manager->ChangeSubscribePlugin({{QStringLiteral("甲"), {QStringLiteral("八")}}}));
    // The old choice must survive and the new one must not appear: the manager may take over a
    // subscription only once the service has accepted it.
    QVERIFY(m_manager->IsSubscribed(1, 5));
    QVERIFY(!m_manager->IsSubscribed(1, 8));
}

void tst_PluginQueries::visibilityChangesSendTheWholeHiddenSet()
{
    m_fixture.AddCategory(1, QStringLiteral("甲"));
    m_fixture.AddCategory(2, QStringLiteral("乙"));
    m_fixture.AddCategory(3, QStringLiteral("丙"));
    m_fixture.Service().SetHidden({QStringLiteral("2")});
    QVERIFY(m_fixture.RunChain());
    // An empty change still sends a request, and it carries the hidden set as it stands, here 2.
    // Sending just the differences would give an empty text.
    QVERIFY(m_manager->ChangeVisibleCategory({}));
    QCOMPARE(m_fixture.Server().LastCall().ParamJsonObject().value(QStringLiteral("category_ids")).toString(),
             QStringLiteral("2"));
    // Starting from hidden {2}, category 1 is added and 2 removed, which leaves {1}. The unknown
    // name has no effect on the set or on the result.
    QVERIFY(m_manager->ChangeVisibleCategory({{QStringLiteral("甲"), false}, {QStringLiteral("乙"), true},
                                              {QStringLiteral("没有"), false}}));
    QCOMPARE(m_fixture.Service().Hidden(), QStringList{QStringLiteral("1")});
    QVERIFY(!m_manager->FindCategory(QStringLiteral("甲"))->visible);
    QVERIFY(m_manager->FindCategory(QStringLiteral("乙"))->visible);
    // A category that the change does not mention keeps its flag.
    QVERIFY(m_manager->FindCategory(QStringLiteral("丙"))->visible);
}

void tst_PluginQueries::failedVisibilityChangeKeepsTheFlags()
{
    m_fixture.AddCategory(1, QStringLiteral("甲"));
    QVERIFY(m_fixture.RunChain());
    // An empty reply counts as a failure, so the flag has to keep its old value, true.
    m_fixture.Server().On(FakePluginService::HiddenSetMethod, FakeApiReply::Empty());
    QVERIFY(!m_manager->ChangeVisibleCategory({{QStringLiteral("甲"), false}}));
    QVERIFY(m_manager->FindCategory(QStringLiteral("甲"))->visible);
}

void tst_PluginQueries::secondListByNameMakesNoRequest()
{
    m_fixture.AddCategory(1, QStringLiteral("甲"));
    m_fixture.AddWebPlugin(5, 1, QStringLiteral("五"));
    m_fixture.AddWebPlugin(6, 1, QStringLiteral("六"));
    QVERIFY(m_fixture.RunChain());
    // Asking whether a list needs loading does not load it; the answer turns to false after the
    // first GetPluginListByName.
    QVERIFY(m_manager->NeedLoadOverviewList(QStringLiteral("甲")));
    QCOMPARE(m_manager->GetPluginListByName(QStringLiteral("甲")).size(), 2);
    QVERIFY(!m_manager->NeedLoadOverviewList(QStringLiteral("甲")));
    QCOMPARE(m_manager->GetPluginListByName(QStringLiteral("甲")).size(), 2);
    QVERIFY(m_manager->GetPluginListByName(QStringLiteral("没有")).isEmpty());
    // The single call covers the whole test: RunChain fetches no plug-in list by this method, the
    // second lookup uses the stored list, and an unknown category name sends nothing.
    QCOMPARE(CallsOf(FakePluginService::PluginListMethod), 1);
}

// The main without a GUI still provides the Qt event loop that the network replies need.
QTEST_GUILESS_MAIN(tst_PluginQueries)
#include "tst_PluginQueries.moc"
